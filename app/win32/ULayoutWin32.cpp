#include "ULayoutWin32.h"

#include "TextEncoding.h"
#include "UEntryPasteWin32.h"
#include "UPanelsWin32.h"
#include "UPickerValues.h"
#include "UPictures.h"
#include "UWideText.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kSmallestFieldFont = 8;  // a field steps its font down to this height at most

}  // namespace

TLayoutControls::TLayoutControls(std::span<const TControlLayout> Layout, TLayoutFonts& Fonts)
    : FLayout(Layout), FFonts(Fonts), FControls(Layout.size()) {
  FWhite = CreateSolidBrush(RGB(255, 255, 255));
  FWindow = GetSysColorBrush(COLOR_WINDOW);
}

TLayoutControls::~TLayoutControls() {
  for (HGDIOBJ Object : {static_cast<HGDIOBJ>(FHouse), static_cast<HGDIOBJ>(FBanner), static_cast<HGDIOBJ>(FWhite)})
    if (Object != nullptr) DeleteObject(Object);
}

HWND TLayoutControls::Control(std::string_view Name) const {
  for (std::size_t I = 0; I < FLayout.size(); ++I)
    if (FLayout[I].Name == Name) return FControls[I];
  return nullptr;
}

const TControlLayout* TLayoutControls::LayoutOf(HWND Window) const {
  const auto Found = std::find(FControls.begin(), FControls.end(), Window);
  return Window != nullptr && Found != FControls.end() ? &FLayout[static_cast<std::size_t>(Found - FControls.begin())]
                                                       : nullptr;
}

HWND TLayoutControls::FocusControl(int Order) const {
  for (std::size_t I = 0; I < FLayout.size(); ++I)
    if (Order != 0 && FLayout[I].TabOrder == Order) return FControls[I];
  return nullptr;
}

void TLayoutControls::Create(HWND Form, int FirstId) {
  FForm = Form;
  const HINSTANCE Instance = GetModuleHandleW(nullptr);
  std::wstring Caption;
  // Every control is made in its place and size at the window's dpi, with its font.
  SendMessageW(Form, WM_SETFONT, reinterpret_cast<WPARAM>(FFonts.Font(FrmMainFontHeight, false)), FALSE);
  const HDC Measure = CreateCompatibleDC(nullptr);
  const HGDIOBJ Unselected = GetCurrentObject(Measure, OBJ_FONT);
  // Tab follows the order of the windows among their siblings, and a new
  // window goes below the siblings made before it: the window's own controls
  // come first, then the focusable controls in the layout's focus order, then
  // the rest, each after its parent. A screen reader names a picker or field
  // by the static text just before it, so each label is made right before
  // the control it names.
  std::vector<std::size_t> Order;
  std::vector<bool> Placed(FLayout.size());
  const auto Put = [&](std::size_t I) {
    if (!Placed[I]) Order.push_back(I), Placed[I] = true;
  };
  const auto PutLabelled = [&](std::size_t I) {
    for (std::size_t J = 0; J < FLayout.size(); ++J)
      if (FLayout[J].LabelFor == FLayout[I].Name) Put(J);
    Put(I);
  };
  for (std::size_t I = 0; I < FLayout.size(); ++I)
    if (FLayout[I].Parent == "FrmMain") Put(I);
  for (int Focus = 1; const TControlLayout* Focused = LayoutFocus(FLayout, Focus); ++Focus)
    PutLabelled(static_cast<std::size_t>(Focused - FLayout.data()));
  for (std::size_t I = 0; I < FLayout.size(); ++I)
    if (FLayout[I].LabelFor.empty()) PutLabelled(I);
  for (std::size_t I = 0; I < FLayout.size(); ++I) Put(I);  // a label of nothing
  for (const std::size_t I : Order) {
    const TControlLayout& Layout = FLayout[I];
    const HFONT Font = FFonts.Font(Layout.FontHeight, Layout.Bold);
    const RECT Place = ControlPlace(Layout, Font, Measure);
    const HWND Parent = Layout.Parent == "FrmMain" ? Form : Control(Layout.Parent);
    const wchar_t* Class = WC_STATICW;
    DWORD Style = WS_CHILD | WS_VISIBLE, ExStyle = 0;
    const bool Link = Layout.Link;
    switch (Layout.Kind) {
      case TControlKind::Panel:
        Class = kPanelClass;
        Style |= WS_CLIPCHILDREN;
        ExStyle = WS_EX_CONTROLPARENT;  // Tab walks on into its controls
        break;
      case TControlKind::Picture:
        Style |= SS_BITMAP | (Link ? SS_NOTIFY : 0);
        break;
      case TControlKind::StaticText:
        Style |= SS_LEFT | SS_NOPREFIX | (Link ? SS_NOTIFY : 0);
        break;
      case TControlKind::DatePicker:
        Class = DATETIMEPICK_CLASSW;
        Style |= WS_TABSTOP | DTS_LONGDATEFORMAT;
        break;
      case TControlKind::TimePicker:
        Class = DATETIMEPICK_CLASSW;
        Style |= WS_TABSTOP | DTS_TIMEFORMAT | DTS_UPDOWN;
        break;
      case TControlKind::Edit:  // a field out of the focus order is still selected with the mouse
        Class = WC_EDITW;
        Style |= (Layout.TabOrder != 0 ? WS_TABSTOP : 0) | ES_READONLY | ES_AUTOHSCROLL;
        ExStyle = WS_EX_CLIENTEDGE;
        break;
      case TControlKind::Entry:
        Class = WC_EDITW;
        Style |= WS_TABSTOP | ES_AUTOHSCROLL;
        ExStyle = WS_EX_CLIENTEDGE;
        break;
      case TControlKind::Button:
        Class = WC_BUTTONW;
        Style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    }
    const bool Picker = Layout.Kind == TControlKind::DatePicker || Layout.Kind == TControlKind::TimePicker;
    const HWND Window = CreateWindowExW(ExStyle, Class, Picker ? L"" : W(Layout.Caption, Caption), Style, Place.left,
                                        Place.top, Place.right - Place.left, Place.bottom - Place.top, Parent,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(FirstId + static_cast<int>(I))),
                                        Instance, nullptr);
    if (Window == nullptr) {
      SelectObject(Measure, Unselected);
      DeleteDC(Measure);
      throw std::runtime_error("Cannot create the window's controls");
    }
    FControls[I] = Window;
    SetControlFont(Layout, Window, Font);
    if (Layout.Kind == TControlKind::Entry) PasteAsOneLine(Window);
    if (Layout.Kind == TControlKind::Panel)
      SetWindowLongPtrW(Window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(
                            Layout.Colour == TControlColour::White ? FWhite : GetSysColorBrush(COLOR_BTNFACE)));
    if (Picker) SendMessageW(Window, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(PickerFormat(Layout.Caption).c_str()));
  }
  SelectObject(Measure, Unselected);
  DeleteDC(Measure);
}

RECT TLayoutControls::ControlPlace(const TControlLayout& Layout, HFONT Font, HDC Measure) const {
  const int Left = FFonts.Scale(Layout.Bounds.Left), Top = FFonts.Scale(Layout.Bounds.Top);
  int Width = FFonts.Scale(Layout.Bounds.Width);
  if (Layout.Kind == TControlKind::StaticText) {
    // A static text sizes itself to its caption, never narrower than the layout gives it.
    SelectObject(Measure, Font);
    SIZE Extent{};
    std::wstring Caption;
    const wchar_t* Text = W(Layout.Caption, Caption);
    GetTextExtentPoint32W(Measure, Text, static_cast<int>(Caption.size()), &Extent);
    Width = std::max(Width, static_cast<int>(Extent.cx));
  }
  return {Left, Top, Left + Width, Top + FFonts.Scale(Layout.Bounds.Height)};
}

// Control texts and converter texts meet through the platform layer's
// conversion: the converter's narrow text is in the thread's ANSI code page.
void TLayoutControls::SetNarrowText(HWND Field, const std::string& Text) { SetWideText(Field, NarrowToWide(Text)); }

void TLayoutControls::SetWideText(HWND Window, std::u16string_view Text) {
  std::wstring Buffer;
  SetWindowTextW(Window, W(Text, Buffer));
  FitField(Window);
}

void TLayoutControls::FitField(HWND Field) {
  const TControlLayout* Found = LayoutOf(Field);
  if (Found == nullptr || Found->Kind != TControlKind::Edit) return;
  const TControlLayout& Layout = *Found;
  std::wstring Text(static_cast<std::size_t>(GetWindowTextLengthW(Field)) + 1, L'\0');
  Text.resize(static_cast<std::size_t>(GetWindowTextW(Field, Text.data(), static_cast<int>(Text.size()))));
  const HDC Dc = GetDC(Field);
  const HGDIOBJ Unselected = GetCurrentObject(Dc, OBJ_FONT);
  // The layout's font, or the largest smaller one in which the text fits the
  // field's formatting rectangle with a pixel left for the caret. The margins
  // follow the font, so the rectangle is read again for each one.
  for (int Height = Layout.FontHeight;; --Height) {
    const HFONT Font = FFonts.Font(Height, Layout.Bold);
    if (reinterpret_cast<HFONT>(SendMessageW(Field, WM_GETFONT, 0, 0)) != Font)
      SendMessageW(Field, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
    if (Height <= kSmallestFieldFont) break;  // below it the text is cut at its end
    RECT Area{};
    SendMessageW(Field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Area));
    SelectObject(Dc, Font);
    SIZE Extent{};
    GetTextExtentPoint32W(Dc, Text.c_str(), static_cast<int>(Text.size()), &Extent);
    if (Extent.cx + 1 <= Area.right - Area.left) break;
  }
  SelectObject(Dc, Unselected);
  ReleaseDC(Field, Dc);
  // Seen from its first character, with the caret at the start.
  SendMessageW(Field, EM_SETSEL, 0, 0);
  SendMessageW(Field, EM_SCROLLCARET, 0, 0);
  InvalidateRect(Field, nullptr, TRUE);
}

void TLayoutControls::SetControlFont(const TControlLayout& Layout, HWND Window, HFONT Font) {
  SendMessageW(Window, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
  if (Layout.Kind == TControlKind::DatePicker)
    SendMessageW(Window, DTM_SETMCFONT, reinterpret_cast<WPARAM>(Font), FALSE);
}

void TLayoutControls::Place(UINT PicturesMessage) {
  SendMessageW(FForm, WM_SETFONT, reinterpret_cast<WPARAM>(FFonts.Font(FrmMainFontHeight, false)), FALSE);
  const HDC Measure = CreateCompatibleDC(nullptr);  // one device context measures every caption
  const HGDIOBJ Unselected = GetCurrentObject(Measure, OBJ_FONT);
  for (std::size_t I = 0; I < FLayout.size(); ++I) {
    const TControlLayout& Layout = FLayout[I];
    const HWND Window = FControls[I];
    const HFONT Font = FFonts.Font(Layout.FontHeight, Layout.Bold);
    SetControlFont(Layout, Window, Font);
    const RECT Place = ControlPlace(Layout, Font, Measure);
    SetWindowPos(Window, nullptr, Place.left, Place.top, Place.right - Place.left, Place.bottom - Place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    FitField(Window);  // a field's text fitted again at the new size
  }
  SelectObject(Measure, Unselected);
  DeleteDC(Measure);
  InvalidateRect(FForm, nullptr, TRUE);
  // The pictures follow once the window is up: decoding them (and loading the
  // imaging component the first time) does not hold back the window's showing.
  PostMessageW(FForm, PicturesMessage, 0, 0);
}

void TLayoutControls::LoadPictures() {
  for (std::size_t I = 0; I < FLayout.size(); ++I) {
    const TControlLayout& Layout = FLayout[I];
    if (Layout.Kind != TControlKind::Picture) continue;
    const HWND Window = FControls[I];
    const bool House = Layout.Picture == "house";
    const COLORREF Back = Layout.OnWhite ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE);
    // A stretched picture fills its control; any other gives the control its size.
    const SIZE Size =
        Layout.Stretch ? SIZE{FFonts.Scale(Layout.Bounds.Width), FFonts.Scale(Layout.Bounds.Height)} : SIZE{0, 0};
    const HBITMAP Picture = LoadPictureBitmap(House ? L"HOUSE" : L"BANNER", Size, FFonts.Dpi(), Back);
    const HBITMAP Old = std::exchange(House ? FHouse : FBanner, Picture);
    SendMessageW(Window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(Picture));
    BITMAP Info{};
    if (Picture != nullptr && GetObjectW(Picture, sizeof(Info), &Info) != 0)
      SetWindowPos(Window, nullptr, 0, 0, Info.bmWidth, Info.bmHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    if (Old != nullptr) DeleteObject(Old);  // the picture of an earlier dpi
  }
}

HBRUSH TLayoutControls::Colours(HWND Window, HDC Dc) const {
  const TControlLayout* Layout = LayoutOf(Window);
  if (Layout == nullptr) return nullptr;
  if (Layout->FontColour == TControlColour::Blue) SetTextColor(Dc, RGB(0, 0, 255));
  if (Layout->Kind == TControlKind::Edit) {  // read-only fields keep the window colour of a field
    SetBkColor(Dc, GetSysColor(COLOR_WINDOW));
    return FWindow;
  }
  // Static texts and pictures take their parent's background.
  const bool OnWhite = Layout->OnWhite;
  SetBkColor(Dc, OnWhite ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
  return OnWhite ? FWhite : GetSysColorBrush(COLOR_BTNFACE);
}
