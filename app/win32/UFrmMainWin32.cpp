#include "UFrmMainWin32.h"

#include "TextEncoding.h"
#include "UApplicationWin32.h"
#include "UCommon.h"
#include "UPictures.h"
#include "UThreadEncoding.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr wchar_t kFormClass[] = L"TFrmMain";
constexpr wchar_t kPanelClass[] = L"TPanel";
constexpr int kFirstControlId = 100;        // clear of IDOK and IDCANCEL, which the dialog keys send
constexpr UINT kLoadPictures = WM_APP + 1;  // the window posts it to itself to decode its pictures
constexpr UINT kShowPart = WM_APP + 2;      // a picker that has taken the focus posts it to itself
constexpr int kSmallestFieldFont = 8;       // a field steps its font down to this height at most

const wchar_t* W(std::u16string_view Text, std::wstring& Buffer) {
  Buffer.assign(Text.begin(), Text.end());
  return Buffer.c_str();
}

std::u16string WindowText(HWND Window) {
  std::wstring Text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
  Text.resize(static_cast<std::size_t>(GetWindowTextW(Window, Text.data(), static_cast<int>(Text.size()))));
  return {Text.begin(), Text.end()};
}

std::string NarrowText(HWND Field) { return WideToNarrow(WindowText(Field)); }

std::size_t IndexOf(std::string_view Name) {
  for (std::size_t I = 0; I < std::size(FrmMainControls); ++I)
    if (FrmMainControls[I].Name == Name) return I;
  return std::size(FrmMainControls);
}

// A panel: its background and a raised 1-pixel bevel. What its controls tell
// their parent (commands, notifications, colours) goes on to the window.
LRESULT CALLBACK PanelProc(HWND Panel, UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_SETCURSOR:
      return SendMessageW(GetAncestor(Panel, GA_ROOT), Message, WParam, LParam);
    case WM_ERASEBKGND: {
      RECT Area;
      GetClientRect(Panel, &Area);
      FillRect(reinterpret_cast<HDC>(WParam), &Area, reinterpret_cast<HBRUSH>(GetWindowLongPtrW(Panel, GWLP_USERDATA)));
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT Paint;
      const HDC Dc = BeginPaint(Panel, &Paint);
      RECT Area;
      GetClientRect(Panel, &Area);
      DrawEdge(Dc, &Area, BDR_RAISEDINNER, BF_RECT);
      EndPaint(Panel, &Paint);
      return 0;
    }
    default:
      return DefWindowProcW(Panel, Message, WParam, LParam);
  }
}

void RegisterClasses(HINSTANCE Instance, HICON Icon, HICON SmallIcon) {
  WNDCLASSEXW Form{};
  Form.cbSize = sizeof(Form);
  Form.lpfnWndProc = DefWindowProcW;  // until CreateWindowExW hands over the window
  Form.hInstance = Instance;
  Form.hIcon = Icon;
  Form.hIconSm = SmallIcon;
  Form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  Form.lpszClassName = kFormClass;
  RegisterClassExW(&Form);  // a second window finds the class registered already

  WNDCLASSEXW Panel{};
  Panel.cbSize = sizeof(Panel);
  Panel.lpfnWndProc = PanelProc;
  Panel.hInstance = Instance;
  Panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Panel.lpszClassName = kPanelClass;
  RegisterClassExW(&Panel);
}

// Every character the converter writes into the four fields: the numerals of
// the financial and the plain styles and the date and time words.
constexpr std::wstring_view kFieldCharacters = L"零壹贰叁肆伍陆柒捌玖拾佰仟两一二三四五六七八九十点年月日时分秒";
// Chinese faces in the order the window prefers them, where the layout's face
// lacks characters of its texts: Windows' own, then those of other systems
// (Wine finds these through fontconfig).
constexpr const wchar_t* kChineseFaces[] = {
    L"Microsoft YaHei",    L"Microsoft YaHei UI",  L"SimSun",           L"NSimSun", L"SimHei", L"Noto Sans CJK SC",
    L"Source Han Sans SC", L"WenQuanYi Micro Hei", L"Noto Serif CJK SC"};

// Whether Face, as the system gives it, has a glyph for every character of Text.
bool FaceHas(HDC Dc, std::wstring_view Face, const std::wstring& Text) {
  LOGFONTW Wanted{};
  Wanted.lfHeight = -16;
  Wanted.lfCharSet = DEFAULT_CHARSET;
  std::copy_n(Face.begin(), std::min<std::size_t>(Face.size(), LF_FACESIZE - 1), Wanted.lfFaceName);
  const HFONT Font = CreateFontIndirectW(&Wanted);
  if (Font == nullptr) return false;
  const HGDIOBJ Unselected = SelectObject(Dc, Font);
  std::vector<WORD> Glyphs(Text.size());
  const DWORD Done =
      GetGlyphIndicesW(Dc, Text.c_str(), static_cast<int>(Text.size()), Glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(Dc, Unselected);
  DeleteObject(Font);
  return Done != GDI_ERROR && std::find(Glyphs.begin(), Glyphs.end(), WORD{0xFFFF}) == Glyphs.end();
}

// The families of Chinese faces (GB2312) on the system, or only those called
// Face when one is given; the vertical faces ("@...") are left out.
std::vector<std::wstring> ChineseFamilies(HDC Dc, const wchar_t* Face) {
  LOGFONTW Wanted{};
  Wanted.lfCharSet = GB2312_CHARSET;
  if (Face != nullptr) std::wcsncpy(Wanted.lfFaceName, Face, LF_FACESIZE - 1);
  std::vector<std::wstring> Families;
  EnumFontFamiliesExW(
      Dc, &Wanted,
      [](const LOGFONTW* Found, const TEXTMETRICW*, DWORD, LPARAM Into) -> int {
        auto& List = *reinterpret_cast<std::vector<std::wstring>*>(Into);
        const std::wstring Name = Found->lfFaceName;
        if (!Name.empty() && Name[0] != L'@' && std::find(List.begin(), List.end(), Name) == List.end())
          List.push_back(Name);
        return 1;
      },
      reinterpret_cast<LPARAM>(&Families), 0);
  return Families;
}

// The face the window draws its texts in: the layout's where it has every
// character of them, else the first Chinese face of the system that has them
// (the preferred ones first); the layout's when none has.
std::wstring TextFace() {
  std::wstring Texts(kFieldCharacters);
  for (const TControlLayout& Layout : FrmMainControls)
    if (Layout.Kind != TControlKind::Panel && Layout.Kind != TControlKind::Picture)
      Texts.append(Layout.Caption.begin(), Layout.Caption.end());
  const std::wstring LayoutFace(FrmMainFontName.begin(), FrmMainFontName.end());
  const HDC Dc = CreateCompatibleDC(nullptr);
  std::wstring Face = LayoutFace;
  if (!FaceHas(Dc, LayoutFace, Texts)) {
    std::vector<std::wstring> Candidates;
    for (const wchar_t* Preferred : kChineseFaces)
      for (std::wstring& Present : ChineseFamilies(Dc, Preferred)) Candidates.push_back(std::move(Present));
    for (std::wstring& Present : ChineseFamilies(Dc, nullptr)) Candidates.push_back(std::move(Present));
    const auto Found = std::find_if(Candidates.begin(), Candidates.end(),
                                    [&](const std::wstring& Candidate) { return FaceHas(Dc, Candidate, Texts); });
    if (Found != Candidates.end()) Face = *Found;
  }
  DeleteDC(Dc);
  return Face;
}

/// A picker's value as the typing rules read it.
TPickerFields FieldsOf(const SYSTEMTIME& Value) {
  return {Value.wYear, Value.wMonth, Value.wDay, Value.wHour, Value.wMinute, Value.wSecond};
}

}  // namespace

TDateTime Now() {
  SYSTEMTIME Value;
  GetLocalTime(&Value);
  return SystemTimeToDateTime(Value);
}

TDateTime SystemTimeToDateTime(const SYSTEMTIME& Value) {
  using namespace std::chrono;
  const sys_days Day = year{Value.wYear} / month{Value.wMonth} / day{Value.wDay};
  const auto Days = static_cast<double>((Day - sys_days{year{1899} / December / 30}).count());
  const double Milliseconds =
      ((Value.wHour * 60.0 + Value.wMinute) * 60.0 + Value.wSecond) * 1000.0 + Value.wMilliseconds;
  return Days < 0 ? Days - Milliseconds / 86400000.0 : Days + Milliseconds / 86400000.0;
}

SYSTEMTIME DateTimeToSystemTime(TDateTime Value) {
  using namespace std::chrono;
  auto Days = static_cast<long long>(std::trunc(Value));
  auto Milliseconds = std::llround(std::abs(Value - static_cast<double>(Days)) * 86400000.0);
  if (Milliseconds >= 86400000) {  // rounded up into the next day, away from day 0
    Milliseconds -= 86400000;
    Days += Value < 0 ? -1 : 1;
  }
  const year_month_day Date{sys_days{year{1899} / December / 30} + days{Days}};
  const weekday Weekday{sys_days{Date}};
  SYSTEMTIME Time{};
  Time.wYear = static_cast<WORD>(static_cast<int>(Date.year()));
  Time.wMonth = static_cast<WORD>(static_cast<unsigned>(Date.month()));
  Time.wDayOfWeek = static_cast<WORD>(Weekday.c_encoding());
  Time.wDay = static_cast<WORD>(static_cast<unsigned>(Date.day()));
  Time.wHour = static_cast<WORD>(Milliseconds / 3600000);
  Time.wMinute = static_cast<WORD>(Milliseconds / 60000 % 60);
  Time.wSecond = static_cast<WORD>(Milliseconds / 1000 % 60);
  Time.wMilliseconds = static_cast<WORD>(Milliseconds % 1000);
  return Time;
}

std::wstring PickerFormat(std::u16string_view LayoutFormat) {
  constexpr std::u16string_view Letters = u"dghHmMsty";
  std::wstring Format;
  bool Quoted = false;
  for (const char16_t C : LayoutFormat) {
    const bool Literal = Letters.find(C) == std::u16string_view::npos;
    if (Literal != Quoted) {
      Format += L'\'';
      Quoted = Literal;
    }
    if (C == u'\'') Format += L'\'';  // a quote in the text stands doubled
    Format += static_cast<wchar_t>(C);
  }
  if (Quoted) Format += L'\'';
  return Format;
}

TFrmMain::TFrmMain() {
  // The converter's texts reach the fields, and the fields' texts the
  // clipboard, as narrow text of this thread: it must hold the numerals (on a
  // Windows whose code page cannot, the thread takes code page 936).
  UseNumeralEncoding();
  const HINSTANCE Instance = GetModuleHandleW(nullptr);
  FIcon = static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                        GetSystemMetrics(SM_CYICON), LR_SHARED));
  FSmallIcon = static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  RegisterClasses(Instance, FIcon, FSmallIcon);
  FWhite = CreateSolidBrush(RGB(255, 255, 255));
  FWindow = GetSysColorBrush(COLOR_WINDOW);
  FFace = TextFace();

  std::wstring Caption;
  // Fixed single border, system menu, minimise and close; no maximise, no resizing.
  FHandle =
      CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, W(FrmMainCaption, Caption),
                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, CW_USEDEFAULT,
                      CW_USEDEFAULT, FrmMainClientWidth, FrmMainClientHeight, nullptr, nullptr, Instance, nullptr);
  if (FHandle == nullptr) throw std::runtime_error("Cannot create the main window");
  SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TFrmMain::WindowProc));
  FDpi = static_cast<int>(GetDpiForWindow(FHandle));

  // The client area at the window's dpi, in the centre of the screen.
  RECT Frame{0, 0, Scale(FrmMainClientWidth), Scale(FrmMainClientHeight)};
  AdjustWindowRectExForDpi(&Frame, static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_EXSTYLE)), static_cast<UINT>(FDpi));
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof(Monitor);
  GetMonitorInfoW(MonitorFromWindow(FHandle, MONITOR_DEFAULTTOPRIMARY), &Monitor);
  const RECT& Work = Monitor.rcWork;
  const int Width = Frame.right - Frame.left, Height = Frame.bottom - Frame.top;
  SetWindowPos(FHandle, nullptr, Work.left + (Work.right - Work.left - Width) / 2,
               Work.top + (Work.bottom - Work.top - Height) / 2, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);

  try {
    CreateControls();
  } catch (...) {
    ReleaseWindow();  // no window is left behind that points at this half-made object
    throw;
  }

  FLogic.Run(TFrmMainHandler::FormCreate);     // the creation event
  PostMessageW(FHandle, kLoadPictures, 0, 0);  // the pictures, once the window is up
}

TFrmMain::~TFrmMain() { ReleaseWindow(); }

void TFrmMain::ReleaseWindow() noexcept {
  if (IsWindow(FHandle)) {
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);  // from here on, Windows' default handling only
    DestroyWindow(FHandle);
  }
  FHandle = nullptr;
  for (const auto& Font : FFonts) DeleteObject(Font.second);
  FFonts.clear();
  for (HGDIOBJ Object : {static_cast<HGDIOBJ>(FHouse), static_cast<HGDIOBJ>(FBanner), static_cast<HGDIOBJ>(FWhite)})
    if (Object != nullptr) DeleteObject(Object);
  FHouse = FBanner = nullptr;
  FWhite = nullptr;
}

HWND TFrmMain::Control(std::string_view Name) const {
  const std::size_t I = IndexOf(Name);
  return I < FControls.size() ? FControls[I] : nullptr;
}

void TFrmMain::CreateControls() {
  const HINSTANCE Instance = GetModuleHandleW(nullptr);
  std::wstring Caption;
  // Every control is made in its place and size at the window's dpi, with its font.
  SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(LayoutFont(FrmMainFontHeight, false)), FALSE);
  const HDC Measure = CreateCompatibleDC(nullptr);
  const HGDIOBJ Unselected = GetCurrentObject(Measure, OBJ_FONT);
  // Tab follows the order of the windows among their siblings, and a new
  // window goes below the siblings made before it: the window's own controls
  // come first, then the focusable controls (all inside Panel2) in the
  // layout's focus order 1 to 10, each after its label, then the rest, each
  // after its parent.
  std::array<std::size_t, std::size(FrmMainControls)> Order{};
  std::size_t Made = 0;
  for (std::size_t I = 0; I < std::size(FrmMainControls); ++I)
    if (FrmMainControls[I].Parent == "FrmMain") Order[Made++] = I;
  // A screen reader names a picker or field by the static text just before
  // it, so each label is made right before the control it names.
  for (int Focus = 1; Focus <= FrmMainFocusCount; ++Focus) {
    const std::string_view Name = FrmMainFocusControl(Focus)->Name;
    for (std::size_t I = 0; I < std::size(FrmMainControls); ++I)
      if (FrmMainControls[I].LabelFor == Name) Order[Made++] = I;
    Order[Made++] = IndexOf(Name);
  }
  for (std::size_t I = 0; I < std::size(FrmMainControls); ++I)
    if (FrmMainControls[I].Parent != "FrmMain" && FrmMainControls[I].TabOrder == 0 &&
        FrmMainControls[I].LabelFor.empty())
      Order[Made++] = I;
  for (const std::size_t I : Order) {
    const TControlLayout& Layout = FrmMainControls[I];
    const HFONT Font = LayoutFont(Layout.FontHeight, Layout.Bold);
    const RECT Place = ControlPlace(Layout, Font, Measure);
    const HWND Parent = Layout.Parent == "FrmMain" ? FHandle : Control(Layout.Parent);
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
      case TControlKind::Edit:
        Class = WC_EDITW;
        Style |= WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL;
        ExStyle = WS_EX_CLIENTEDGE;
        break;
      case TControlKind::Button:
        Class = WC_BUTTONW;
        Style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    }
    const bool Picker = Layout.Kind == TControlKind::DatePicker || Layout.Kind == TControlKind::TimePicker;
    const HWND Window =
        CreateWindowExW(ExStyle, Class, Picker ? L"" : W(Layout.Caption, Caption), Style, Place.left, Place.top,
                        Place.right - Place.left, Place.bottom - Place.top, Parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + I)), Instance, nullptr);
    if (Window == nullptr) {
      SelectObject(Measure, Unselected);
      DeleteDC(Measure);
      throw std::runtime_error("Cannot create the window's controls");
    }
    FControls[I] = Window;
    SetControlFont(Layout, Window, Font);
    if (Layout.Kind == TControlKind::Panel)
      SetWindowLongPtrW(Window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(
                            Layout.Colour == TControlColour::White ? FWhite : GetSysColorBrush(COLOR_BTNFACE)));
    if (Picker) {
      SendMessageW(Window, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(PickerFormat(Layout.Caption).c_str()));
      FPickers.push_back({Window, TPickerTyping(Layout.Caption)});
      SetWindowSubclass(Window, PickerProc, FPickers.size() - 1, reinterpret_cast<DWORD_PTR>(this));
    }
  }
  SelectObject(Measure, Unselected);
  DeleteDC(Measure);
}

HFONT TFrmMain::LayoutFont(int PixelHeight, bool Bold) {
  const auto Key = std::make_pair(Scale(PixelHeight), Bold);
  if (const auto Found = FFonts.find(Key); Found != FFonts.end()) return Found->second;
  LOGFONTW Font{};
  Font.lfHeight = -Key.first;  // the character height, without the internal leading
  Font.lfWeight = Bold ? FW_BOLD : FW_NORMAL;
  Font.lfCharSet = DEFAULT_CHARSET;
  Font.lfQuality = DEFAULT_QUALITY;
  std::copy_n(FFace.begin(), std::min<std::size_t>(FFace.size(), LF_FACESIZE - 1), Font.lfFaceName);
  const HFONT Made = CreateFontIndirectW(&Font);
  FFonts.emplace(Key, Made);
  return Made;
}

RECT TFrmMain::ControlPlace(const TControlLayout& Layout, HFONT Font, HDC Measure) const {
  const int Left = Scale(Layout.Bounds.Left), Top = Scale(Layout.Bounds.Top);
  int Width = Scale(Layout.Bounds.Width);
  if (Layout.Kind == TControlKind::StaticText) {
    // A static text sizes itself to its caption, never narrower than the layout gives it.
    SelectObject(Measure, Font);
    SIZE Extent{};
    std::wstring Caption;
    const wchar_t* Text = W(Layout.Caption, Caption);
    GetTextExtentPoint32W(Measure, Text, static_cast<int>(Caption.size()), &Extent);
    Width = std::max(Width, static_cast<int>(Extent.cx));
  }
  return {Left, Top, Left + Width, Top + Scale(Layout.Bounds.Height)};
}

// Control texts and converter texts meet through the platform layer's
// conversion: the converter's narrow text is in the thread's ANSI code page.
void TFrmMain::SetNarrowText(HWND Field, const std::string& Text) {
  std::wstring Buffer;
  SetWindowTextW(Field, W(NarrowToWide(Text), Buffer));
  FitField(Field);
}

void TFrmMain::FitField(HWND Field) {
  const std::size_t I =
      static_cast<std::size_t>(std::find(FControls.begin(), FControls.end(), Field) - FControls.begin());
  if (I >= FControls.size() || FrmMainControls[I].Kind != TControlKind::Edit) return;
  const TControlLayout& Layout = FrmMainControls[I];
  std::wstring Text(static_cast<std::size_t>(GetWindowTextLengthW(Field)) + 1, L'\0');
  Text.resize(static_cast<std::size_t>(GetWindowTextW(Field, Text.data(), static_cast<int>(Text.size()))));
  const HDC Dc = GetDC(Field);
  const HGDIOBJ Unselected = GetCurrentObject(Dc, OBJ_FONT);
  // The layout's font, or the largest smaller one in which the text fits the
  // field's formatting rectangle with a pixel left for the caret. The margins
  // follow the font, so the rectangle is read again for each one.
  for (int Height = Layout.FontHeight;; --Height) {
    const HFONT Font = LayoutFont(Height, Layout.Bold);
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

void TFrmMain::SetControlFont(const TControlLayout& Layout, HWND Window, HFONT Font) {
  SendMessageW(Window, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
  if (Layout.Kind == TControlKind::DatePicker)
    SendMessageW(Window, DTM_SETMCFONT, reinterpret_cast<WPARAM>(Font), FALSE);
}

void TFrmMain::ApplyLayout() {
  // The fonts of an earlier dpi go once the controls have the new ones.
  const auto OldFonts = std::exchange(FFonts, {});
  SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(LayoutFont(FrmMainFontHeight, false)), FALSE);
  const HDC Measure = CreateCompatibleDC(nullptr);  // one device context measures every caption
  const HGDIOBJ Unselected = GetCurrentObject(Measure, OBJ_FONT);
  for (std::size_t I = 0; I < std::size(FrmMainControls); ++I) {
    const TControlLayout& Layout = FrmMainControls[I];
    const HWND Window = FControls[I];
    const HFONT Font = LayoutFont(Layout.FontHeight, Layout.Bold);
    SetControlFont(Layout, Window, Font);
    const RECT Place = ControlPlace(Layout, Font, Measure);
    SetWindowPos(Window, nullptr, Place.left, Place.top, Place.right - Place.left, Place.bottom - Place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    FitField(Window);  // a field's text fitted again at the new size
  }
  SelectObject(Measure, Unselected);
  DeleteDC(Measure);
  InvalidateRect(FHandle, nullptr, TRUE);
  for (const auto& Font : OldFonts) DeleteObject(Font.second);
  // The pictures follow once the window is up: decoding them (and loading the
  // imaging component the first time) does not hold back the window's showing.
  PostMessageW(FHandle, kLoadPictures, 0, 0);
}

void TFrmMain::LoadPictures() {
  for (std::size_t I = 0; I < std::size(FrmMainControls); ++I) {
    const TControlLayout& Layout = FrmMainControls[I];
    if (Layout.Kind != TControlKind::Picture) continue;
    const HWND Window = FControls[I];
    const bool House = Layout.Picture == "house";
    const COLORREF Back = Layout.OnWhite ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE);
    // A stretched picture fills its control; any other gives the control its size.
    const SIZE Size = Layout.Stretch ? SIZE{Scale(Layout.Bounds.Width), Scale(Layout.Bounds.Height)} : SIZE{0, 0};
    const HBITMAP Picture = LoadPictureBitmap(House ? L"HOUSE" : L"BANNER", Size, FDpi, Back);
    const HBITMAP Old = std::exchange(House ? FHouse : FBanner, Picture);
    SendMessageW(Window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(Picture));
    BITMAP Info{};
    if (Picture != nullptr && GetObjectW(Picture, sizeof(Info), &Info) != 0)
      SetWindowPos(Window, nullptr, 0, 0, Info.bmWidth, Info.bmHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    if (Old != nullptr) DeleteObject(Old);  // the picture of an earlier dpi
  }
}

bool TFrmMain::PreTranslateMessage(MSG& Msg) {
  // F4 or Alt+Down on the date picker drops its calendar down (or closes it),
  // here as on every Windows: not every picker implementation has these keys.
  const bool DropDown =
      (Msg.message == WM_KEYDOWN && Msg.wParam == VK_F4) || (Msg.message == WM_SYSKEYDOWN && Msg.wParam == VK_DOWN);
  const TControlLayout* Layout = LayoutOf(Msg.hwnd);
  if (DropDown && Layout != nullptr && Layout->Kind == TControlKind::DatePicker) {
    ToggleCalendar();
    return true;
  }
  // Enter on a focused copy button clicks it, as Space does.
  if (Msg.message == WM_KEYDOWN && Msg.wParam == VK_RETURN && Layout != nullptr && Layout->EnterClicks) {
    SendMessageW(Msg.hwnd, BM_CLICK, 0, 0);
    return true;
  }
  return IsDialogMessageW(FHandle, &Msg) != FALSE;
}

LRESULT CALLBACK TFrmMain::PickerProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Picker,
                                      DWORD_PTR Form) {
  auto& Self = *reinterpret_cast<TFrmMain*>(Form);
  if (Message == WM_NCDESTROY) {
    RemoveWindowSubclass(Window, PickerProc, Picker);
  } else if (!Self.FDriving && Picker < Self.FPickers.size()) {
    return Self.PickerMessage(Self.FPickers[Picker], Message, WParam, LParam);
  }
  return DefSubclassProc(Window, Message, WParam, LParam);
}

LRESULT TFrmMain::PickerMessage(TPickerKeys& Picker, UINT Message, WPARAM WParam, LPARAM LParam) {
  const HWND Window = Picker.Window;
  TPickerTyping& Typing = Picker.Typing;
  switch (Message) {
    case WM_GETDLGCODE:  // the arrows and the characters are the picker's, not the dialog keys'
      return DefSubclassProc(Window, Message, WParam, LParam) | DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_CHAR: {
      const auto Key = static_cast<char16_t>(WParam);
      if (TPickerTyping::IsDigit(Key)) {
        TypeDigit(Picker, Key);
      } else if (Typing.IsSeparator(Key)) {
        Typing.Next();
        ShowPart(Picker);
      } else if (Key < u' ') {
        break;  // Escape and the other control characters: the system picker's
      }
      return 0;  // no other character types into a picker
    }
    case WM_KEYDOWN:
      switch (WParam) {
        case VK_LEFT:
        case VK_RIGHT:
          if (WParam == VK_LEFT)
            Typing.Previous();
          else
            Typing.Next();
          ShowPart(Picker);
          return 0;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END: {
          // The system picker steps the part the rules have selected; its
          // change notification reaches the window as any change does. It
          // stays on that part.
          ShowPart(Picker);
          Typing.Forget();
          const LRESULT Result = DefSubclassProc(Window, Message, WParam, LParam);
          ShowPart(Picker);
          return Result;
        }
        default:
          // A key that types a character: its WM_CHAR follows, and only that
          // counts. (The top bit marks a dead key; Tab, Enter, Esc and
          // Backspace are characters below the space.)
          if ((MapVirtualKeyW(static_cast<UINT>(WParam), MAPVK_VK_TO_CHAR) & 0x7FFFFFFF) >= u' ' ||
              (WParam >= VK_NUMPAD0 && WParam <= VK_DIVIDE))
            return 0;
          break;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A click into the parts selects the part under it (the nearest one
      // between two); a click on the calendar's button is the picker's own.
      const int X = GET_X_LPARAM(LParam);
      const POINT At{X, GET_Y_LPARAM(LParam)};
      const RECT Button = CalendarButton(Window);
      if (LayoutOf(Window)->Kind == TControlKind::DatePicker && PtInRect(&Button, At)) {
        Typing.Forget();
        break;
      }
      const std::vector<std::pair<int, int>> Spans = PartSpans(Picker);
      int Nearest = 0, Distance = INT_MAX;
      for (std::size_t Part = 0; Part < Spans.size(); ++Part) {
        const int Off = X < Spans[Part].first ? Spans[Part].first - X : std::max(X - Spans[Part].second, 0);
        if (Off < Distance) {
          Distance = Off;
          Nearest = static_cast<int>(Part);
        }
      }
      SetFocus(Window);
      Typing.Select(Nearest);
      ShowPart(Picker);
      return 0;
    }
    case WM_SETFOCUS:
      // The part the rules have, also where the picker at first shows none
      // (Wine's); once the focus has come, so that a click that brought it
      // (on the calendar's button) is done first.
      PostMessageW(Window, kShowPart, 0, 0);
      break;
    case kShowPart:
      if (GetFocus() == Window) ShowPart(Picker);
      return 0;
    case WM_KILLFOCUS:
      Typing.Forget();
      break;
    default:
      break;
  }
  return DefSubclassProc(Window, Message, WParam, LParam);
}

void TFrmMain::TypeDigit(TPickerKeys& Picker, char16_t Digit) {
  SYSTEMTIME Old{};
  SendMessageW(Picker.Window, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&Old));
  TPickerFields Value = FieldsOf(Old);
  if (Picker.Typing.Digit(Digit, Value)) {
    SYSTEMTIME Typed = Old;
    Typed.wYear = static_cast<WORD>(Value.Year);
    Typed.wMonth = static_cast<WORD>(Value.Month);
    Typed.wDay = static_cast<WORD>(Value.Day);
    Typed.wHour = static_cast<WORD>(Value.Hour);
    Typed.wMinute = static_cast<WORD>(Value.Minute);
    Typed.wSecond = static_cast<WORD>(Value.Second);
    Typed = DateTimeToSystemTime(SystemTimeToDateTime(Typed));  // with its day of the week
    FSettingPickers = true;                                     // told below, once, as a change the user made
    const bool Set = SendMessageW(Picker.Window, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Typed)) != 0;
    FSettingPickers = false;
    SYSTEMTIME Now{};
    SendMessageW(Picker.Window, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&Now));
    if (Set && std::memcmp(&Now, &Old, sizeof(Now)) != 0) {
      // The picker tells its window of the change as it tells of its own.
      NMDATETIMECHANGE Changed{};
      Changed.nmhdr = {Picker.Window, static_cast<UINT_PTR>(GetDlgCtrlID(Picker.Window)), DTN_DATETIMECHANGE};
      Changed.dwFlags = GDT_VALID;
      Changed.st = Now;
      FTypedInto = Picker.Window;
      SendMessageW(GetParent(Picker.Window), WM_NOTIFY, Changed.nmhdr.idFrom, reinterpret_cast<LPARAM>(&Changed));
      FTypedInto = nullptr;
    }
  }
  ShowPart(Picker);
}

void TFrmMain::ShowPart(const TPickerKeys& Picker) {
  // The system picker has no message that selects a part: a click into the
  // first part selects it (on Windows as on Wine, which at first selects
  // none), and Right, which passes over the texts between the parts, moves
  // on to the rules' part. Ours, so the rules do not take them as the user's.
  const std::vector<std::pair<int, int>> Spans = PartSpans(Picker);
  const auto Calendar = reinterpret_cast<HWND>(SendMessageW(Picker.Window, DTM_GETMONTHCAL, 0, 0));
  if (Spans.empty() || (Calendar != nullptr && IsWindowVisible(Calendar))) return;  // a click would close it
  RECT Client{};
  GetClientRect(Picker.Window, &Client);
  const LPARAM At = MAKELPARAM((Spans[0].first + Spans[0].second) / 2, (Client.top + Client.bottom) / 2);
  FDriving = true;
  SendMessageW(Picker.Window, WM_LBUTTONDOWN, MK_LBUTTON, At);
  SendMessageW(Picker.Window, WM_LBUTTONUP, 0, At);
  const auto Right = static_cast<LPARAM>(MapVirtualKeyW(VK_RIGHT, MAPVK_VK_TO_VSC)) << 16 | 1 | 1 << 24;
  for (int Part = 0; Part < Picker.Typing.Selected(); ++Part) {
    SendMessageW(Picker.Window, WM_KEYDOWN, VK_RIGHT, Right);
    SendMessageW(Picker.Window, WM_KEYUP, VK_RIGHT, Right | 0xC0000000);
  }
  FDriving = false;
}

std::vector<std::pair<int, int>> TFrmMain::PartSpans(const TPickerKeys& Picker) const {
  // The picker's text as its format shows the value: each run of a date or
  // time letter a number (as many digits as letters, the year four), every
  // other character as it stands, measured in the picker's font from the
  // left end of its text (past the check box, where a picker has one).
  const TControlLayout* Layout = LayoutOf(Picker.Window);
  if (Layout == nullptr) return {};
  SYSTEMTIME Value{};
  SendMessageW(Picker.Window, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&Value));
  DATETIMEPICKERINFO Info{};
  Info.cbSize = sizeof(Info);
  int X = GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(FDpi));
  if (SendMessageW(Picker.Window, DTM_GETDATETIMEPICKERINFO, 0, reinterpret_cast<LPARAM>(&Info)) != 0 &&
      Info.rcCheck.right > X)
    X = Info.rcCheck.right;
  const HDC Dc = GetDC(Picker.Window);
  const HGDIOBJ Unselected = SelectObject(Dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Picker.Window, WM_GETFONT, 0, 0)));
  std::vector<std::pair<int, int>> Spans;
  const TPickerFields Fields = FieldsOf(Value);
  for (const TPickerFormatRun& Run : PickerFormatRuns(Layout->Caption)) {
    std::wstring Shown(Run.Text.begin(), Run.Text.end());
    if (Run.IsPart) {
      Shown = std::to_wstring(PartOf(Fields, Run.Part));
      if (Shown.size() < Run.Text.size()) Shown.insert(0, Run.Text.size() - Shown.size(), L'0');
    }
    SIZE Extent{};
    GetTextExtentPoint32W(Dc, Shown.c_str(), static_cast<int>(Shown.size()), &Extent);
    if (Run.IsPart) Spans.emplace_back(X, X + Extent.cx);
    X += Extent.cx;
  }
  SelectObject(Dc, Unselected);
  ReleaseDC(Picker.Window, Dc);
  return Spans;
}

TFrmMain::TPickerKeys* TFrmMain::PickerKeys(HWND Window) {
  const auto Found =
      std::find_if(FPickers.begin(), FPickers.end(), [Window](const TPickerKeys& P) { return P.Window == Window; });
  return Found != FPickers.end() ? &*Found : nullptr;
}

void TFrmMain::ToggleCalendar() {
  const HWND DateTimePicker1 = Control("DateTimePicker1");
  const auto Dropped = [DateTimePicker1] {
    const auto Calendar = reinterpret_cast<HWND>(SendMessageW(DateTimePicker1, DTM_GETMONTHCAL, 0, 0));
    return Calendar != nullptr && IsWindowVisible(Calendar);
  };
  const bool WasDropped = Dropped();
  if (WasDropped) {
    SendMessageW(DateTimePicker1, DTM_CLOSEMONTHCAL, 0, 0);
    if (!Dropped()) return;
  }
  // A click on the picker's drop-down button: it drops the calendar down, or
  // closes it where DTM_CLOSEMONTHCAL did not.
  const RECT Button = CalendarButton(DateTimePicker1);
  const LPARAM At = MAKELPARAM((Button.left + Button.right) / 2, (Button.top + Button.bottom) / 2);
  FDriving = true;
  SendMessageW(DateTimePicker1, WM_LBUTTONDOWN, MK_LBUTTON, At);
  SendMessageW(DateTimePicker1, WM_LBUTTONUP, 0, At);
  FDriving = false;
}

RECT TFrmMain::CalendarButton(HWND Picker) const {
  // Where the picker says it is, else at the right end, a scroll bar's width wide.
  DATETIMEPICKERINFO Info{};
  Info.cbSize = sizeof(Info);
  if (SendMessageW(Picker, DTM_GETDATETIMEPICKERINFO, 0, reinterpret_cast<LPARAM>(&Info)) != 0 &&
      Info.rcButton.right > Info.rcButton.left)
    return Info.rcButton;
  RECT Button{};
  GetClientRect(Picker, &Button);
  Button.left = Button.right - GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(FDpi));
  return Button;
}

LRESULT CALLBACK TFrmMain::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  auto* Form = reinterpret_cast<TFrmMain*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  if (Form == nullptr || Form->FHandle != Window) return DefWindowProcW(Window, Message, WParam, LParam);
  return Form->HandleMessage(Message, WParam, LParam);
}

const TControlLayout* TFrmMain::LayoutOf(HWND Window) const {
  const auto Found = std::find(FControls.begin(), FControls.end(), Window);
  return Window != nullptr && Found != FControls.end() ? &FrmMainControls[Found - FControls.begin()] : nullptr;
}

LRESULT TFrmMain::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_COMMAND: {
      const TControlLayout* Layout = LayoutOf(reinterpret_cast<HWND>(LParam));
      const UINT Code = HIWORD(WParam);
      if (Layout != nullptr &&
          ((Layout->Kind == TControlKind::Button && Code == BN_CLICKED) ||
           (Layout->Kind != TControlKind::Button && Layout->Kind != TControlKind::Edit && Code == STN_CLICKED)))
        FLogic.Run(Layout->Handler);
      return 0;
    }
    case WM_NOTIFY: {
      const auto* Header = reinterpret_cast<const NMHDR*>(LParam);
      const TControlLayout* Layout = LayoutOf(Header->hwndFrom);
      if (Layout != nullptr && Header->code == DTN_DATETIMECHANGE && !FSettingPickers) {
        // Changed another way than by digits (the arrows, the calendar): the
        // next digit begins the part anew.
        if (TPickerKeys* Picker = PickerKeys(Header->hwndFrom); Picker != nullptr && FTypedInto != Picker->Window)
          Picker->Typing.Forget();
        FLogic.Run(Layout->Handler);
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      const TControlLayout* Layout = LayoutOf(reinterpret_cast<HWND>(LParam));
      const auto Dc = reinterpret_cast<HDC>(WParam);
      if (Layout == nullptr) break;
      if (Layout->FontColour == TControlColour::Blue) SetTextColor(Dc, RGB(0, 0, 255));
      if (Layout->Kind == TControlKind::Edit) {  // read-only fields keep the window colour of a field
        SetBkColor(Dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(FWindow);
      }
      // Static texts and pictures take their parent's background.
      const bool OnWhite = Layout->OnWhite;
      SetBkColor(Dc, OnWhite ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(OnWhite ? FWhite : GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SETCURSOR: {
      const TControlLayout* Layout = LayoutOf(reinterpret_cast<HWND>(WParam));
      if (Layout != nullptr && Layout->Cursor == TControlCursor::HandPoint && LOWORD(LParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
    case WM_ACTIVATE:
      // The focus stays with the control that had it when the window was left
      // (a message box, another program); at first it is on the first control.
      if (LOWORD(WParam) == WA_INACTIVE) {
        if (const HWND Focus = GetFocus(); Focus != nullptr && IsChild(FHandle, Focus)) FFocus = Focus;
      } else {
        SetFocus(FFocus != nullptr && IsWindow(FFocus) ? FFocus : Control(FrmMainFocusControl(1)->Name));
      }
      return 0;
    case WM_DPICHANGED: {
      FDpi = HIWORD(WParam);
      ApplyLayout();
      const auto* Suggested = reinterpret_cast<const RECT*>(LParam);
      SetWindowPos(FHandle, nullptr, Suggested->left, Suggested->top, Suggested->right - Suggested->left,
                   Suggested->bottom - Suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case kLoadPictures:
      LoadPictures();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);  // closing the main window ends the application
      return 0;
    default:
      break;
  }
  return DefWindowProcW(FHandle, Message, WParam, LParam);
}

TDateTime TFrmMain::PickerValue(const TControlLayout& Picker) const {
  SYSTEMTIME Value{};
  SendMessageW(Control(Picker.Name), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&Value));
  return SystemTimeToDateTime(Value);
}

void TFrmMain::SetPickerValue(const TControlLayout& Picker, TDateTime Value) {
  const SYSTEMTIME Time = DateTimeToSystemTime(Value);
  FSettingPickers = true;  // a value set from code raises no change handler
  SendMessageW(Control(Picker.Name), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Time));
  FSettingPickers = false;
}

std::string TFrmMain::FieldText(const TControlLayout& Field) const { return NarrowText(Control(Field.Name)); }

void TFrmMain::SetFieldText(const TControlLayout& Field, const std::string& Text) {
  SetNarrowText(Control(Field.Name), Text);
}

void TFrmMain::CopyToClipboard(const std::string& Text) { TCommon::CopyToClipboard(Text); }

void TFrmMain::ShowCopiedBox() {
  std::wstring Text, Caption;
  MessageBoxW(FHandle, W(CopiedBoxText, Text), W(CopiedBoxCaption, Caption), MB_OK | MB_ICONINFORMATION);
}

void TFrmMain::ShowErrorBox(std::u16string_view Text) { ShowErrorText(Text); }

void TFrmMain::RestoreDefaultCursor() { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }

void TFrmMain::OpenUrl(const std::string& Address) { TCommon::OpenUrl(Address); }

TDateTime TFrmMain::Now() const { return ::Now(); }
