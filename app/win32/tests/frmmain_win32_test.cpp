// The Win32 window, live under Wine: the test shows the real window in its own
// process, reads it back through the Win32 API (class names, texts, places,
// styles, fonts, focus order) against the layout table, and drives it as the
// system drives it: keys sent to the pickers, buttons clicked, message boxes
// closed as they appear. Code page 936, as on a Chinese-language Windows.
#include "FakeShell.h"
#include "PickerKeys.h"
#include "TextEncoding.h"
#include "TsvTable.h"
#include "UApplicationWin32.h"
#include "UCnDigits.h"
#include "UFrmMainLayout.h"
#include "UFrmMainWin32.h"
#include "UPickerTyping.h"
#include "Win32Testing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <tuple>
#include <vector>

namespace {

bool HasText(const TBox& Box, std::u16string_view Wanted) {
  for (const auto& T : Box.Texts)
    if (T == Wanted) return true;
  return false;
}

class FrmMainWin32 : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX Controls{sizeof(Controls), ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&Controls);
  }
  void SetUp() override {
    Boxes.clear();
    Hook = SetWindowsHookExW(WH_CBT, WatchBoxes, nullptr, GetCurrentThreadId());
    ShowWindow(Form.Handle(), SW_SHOWNORMAL);
    Pump();
  }
  void TearDown() override { UnhookWindowsHookEx(Hook); }

  HWND C(std::string_view Name) const {
    const HWND Window = Form.Control(Name);
    EXPECT_NE(Window, nullptr) << Name;
    return Window;
  }
  // Value reaches Picker as a user's change does: the picker holds it, then
  // its window hears DTN_DATETIMECHANGE.
  void ChangeAsUser(const char* Name, const SYSTEMTIME& Value) const {
    const HWND Picker = C(Name);
    SendMessageW(Picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Value));
    NMDATETIMECHANGE Changed{};
    Changed.nmhdr = {Picker, static_cast<UINT_PTR>(GetDlgCtrlID(Picker)), DTN_DATETIMECHANGE};
    Changed.dwFlags = GDT_VALID;
    Changed.st = Value;
    SendMessageW(GetParent(Picker), WM_NOTIFY, Changed.nmhdr.idFrom, reinterpret_cast<LPARAM>(&Changed));
  }
  int Scale(int Pixels) const { return MulDiv(Pixels, static_cast<int>(GetDpiForWindow(Form.Handle())), 96); }
  std::wstring WindowFace() const {  // as a copy button has it
    LOGFONTW Font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(C("BtnCopy1"), WM_GETFONT, 0, 0)), sizeof(Font), &Font);
    return Font.lfFaceName;
  }

  // A key as the keyboard delivers it to the focused control.
  void Key(HWND Window, WPARAM Key) {
    SetFocus(Window);
    SendMessageW(Window, WM_KEYDOWN, Key, 1);
    SendMessageW(Window, WM_KEYUP, Key, 0xC0000001);
    Pump();
  }

  SYSTEMTIME PickerTime(HWND Picker) {
    SYSTEMTIME Value{};
    SendMessageW(Picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&Value));
    return Value;
  }

  TFrmMain Form;
  HHOOK Hook = nullptr;
};

const wchar_t* ExpectedClass(TControlKind Kind) {
  switch (Kind) {
    case TControlKind::Panel:
      return L"TPanel";
    case TControlKind::Picture:
    case TControlKind::StaticText:
      return L"Static";
    case TControlKind::DatePicker:
    case TControlKind::TimePicker:
      return L"SysDateTimePick32";
    case TControlKind::Edit:
    case TControlKind::Entry:
      return L"Edit";
    case TControlKind::Button:
      return L"Button";
  }
  return L"";
}

TEST_F(FrmMainWin32, EveryControlAsTheLayoutPlacesIt) {
  for (const TControlLayout& L : FrmMainControls) {
    SCOPED_TRACE(L.Name);
    const HWND W = C(L.Name);
    const std::wstring Expected = ExpectedClass(L.Kind);
    EXPECT_TRUE(ClassName(W) == std::u16string(Expected.begin(), Expected.end())) << Utf8(ClassName(W));
    EXPECT_EQ(GetParent(W), L.Parent == "FrmMain" ? Form.Handle() : C(L.Parent));
    EXPECT_TRUE(IsWindowVisible(W));

    const RECT Box = RectInParent(W);
    EXPECT_EQ(Box.left, Scale(L.Bounds.Left));
    EXPECT_EQ(Box.top, Scale(L.Bounds.Top));
    EXPECT_EQ(Box.bottom - Box.top, Scale(L.Bounds.Height));
    if (L.Kind == TControlKind::StaticText)
      EXPECT_GE(Box.right - Box.left, Scale(L.Bounds.Width));  // a static text grows to its caption
    else
      EXPECT_EQ(Box.right - Box.left, Scale(L.Bounds.Width));

    const LONG Style = GetWindowLongW(W, GWL_STYLE);
    EXPECT_EQ((Style & WS_TABSTOP) != 0, L.TabOrder != 0);
    if (L.Kind == TControlKind::StaticText || L.Kind == TControlKind::Button) {
      EXPECT_TRUE(Text(W) == L.Caption);
    }
    if (L.Kind == TControlKind::Edit) {
      EXPECT_TRUE(Style & ES_READONLY);
    }
    if (L.Kind == TControlKind::StaticText || L.Kind == TControlKind::Picture) {
      EXPECT_EQ((Style & SS_NOTIFY) != 0, L.Handler == TFrmMainHandler::TxtHomeClick);  // the three links
    }
    if (L.Kind == TControlKind::StaticText) {
      EXPECT_TRUE(Style & SS_NOPREFIX);  // an & in the address stays an &
    }
    if (L.Kind == TControlKind::TimePicker) {
      EXPECT_EQ(Style & (DTS_TIMEFORMAT | DTS_UPDOWN), DTS_TIMEFORMAT | DTS_UPDOWN);
    }
    if (L.Kind == TControlKind::DatePicker) {
      EXPECT_FALSE(Style & DTS_UPDOWN);  // it drops down a calendar
    }
    if (L.Kind != TControlKind::Picture && L.Kind != TControlKind::Panel) {
      LOGFONTW Font{};
      ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(W, WM_GETFONT, 0, 0)), sizeof(Font), &Font));
      if (L.Kind == TControlKind::Edit)  // a field steps down for a text too wide for it (below)
        EXPECT_LE(-Font.lfHeight, Scale(L.FontHeight));
      else
        EXPECT_EQ(Font.lfHeight, -Scale(L.FontHeight));
      EXPECT_EQ(Font.lfWeight >= FW_BOLD, L.Bold);
    }
  }
}

TEST_F(FrmMainWin32, TheWindowIsFixedCentredAndCannotMaximise) {
  const HWND W = Form.Handle();
  // The run under another code page says which (DAXIE_EXPECT_ACP), so it cannot quietly run in 936.
  if (const char* Acp = std::getenv("DAXIE_EXPECT_ACP")) {
    EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(Acp)));
  }
  // The run at another text size says which (DAXIE_EXPECT_DPI), so it cannot quietly run at 96.
  if (const char* Dpi = std::getenv("DAXIE_EXPECT_DPI")) {
    EXPECT_EQ(GetDpiForWindow(W), static_cast<UINT>(std::atoi(Dpi)));
  }
  EXPECT_TRUE(Text(W) == FrmMainCaption) << Utf8(Text(W));
  RECT Client;
  GetClientRect(W, &Client);
  EXPECT_EQ(Client.right, Scale(FrmMainClientWidth));
  EXPECT_EQ(Client.bottom, Scale(FrmMainClientHeight));
  const LONG Style = GetWindowLongW(W, GWL_STYLE);
  EXPECT_TRUE(Style & WS_MINIMIZEBOX);
  EXPECT_TRUE(Style & WS_SYSMENU);
  EXPECT_FALSE(Style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(Style & WS_THICKFRAME);  // no resizing
  EXPECT_NE(GetClassLongPtrW(W, GCLP_HICON), 0u);
  EXPECT_NE(GetClassLongPtrW(W, GCLP_HICONSM), 0u);

  RECT Frame;
  GetWindowRect(W, &Frame);
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof(Monitor);
  GetMonitorInfoW(MonitorFromWindow(W, MONITOR_DEFAULTTOPRIMARY), &Monitor);
  EXPECT_LE(std::abs((Frame.left + Frame.right) - (Monitor.rcWork.left + Monitor.rcWork.right)), 2);
  EXPECT_LE(std::abs((Frame.top + Frame.bottom) - (Monitor.rcWork.top + Monitor.rcWork.bottom)), 2);
}

// Moved to a monitor of another text size, the window lays itself out again.
TEST_F(FrmMainWin32, ANewDpiLaysTheWindowOutAgain) {
  const int Dpi = MulDiv(static_cast<int>(GetDpiForWindow(Form.Handle())), 3, 2);
  RECT Suggested{10, 10, 10 + MulDiv(620, Dpi, 96), 10 + MulDiv(440, Dpi, 96)};
  SendMessageW(Form.Handle(), WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi), reinterpret_cast<LPARAM>(&Suggested));
  Pump();
  for (const char* Name : {"BtnCopy4", "TxtTime2", "Image1", "StaticText8"}) {
    SCOPED_TRACE(Name);
    const TControlLayout& L = *std::find_if(std::begin(FrmMainControls), std::end(FrmMainControls),
                                            [&](const TControlLayout& Each) { return Each.Name == Name; });
    const RECT Box = RectInParent(C(Name));
    EXPECT_EQ(Box.left, MulDiv(L.Bounds.Left, Dpi, 96));
    EXPECT_EQ(Box.top, MulDiv(L.Bounds.Top, Dpi, 96));
    EXPECT_EQ(Box.bottom - Box.top, MulDiv(L.Bounds.Height, Dpi, 96));
    LOGFONTW Font{};
    if (L.Kind != TControlKind::Picture) {
      ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(C(Name), WM_GETFONT, 0, 0)), sizeof(Font), &Font));
      EXPECT_EQ(Font.lfHeight, -MulDiv(L.FontHeight, Dpi, 96));
    }
  }
  RECT Frame;
  GetWindowRect(Form.Handle(), &Frame);
  EXPECT_EQ(Frame.left, Suggested.left);  // where Windows suggests (its size may exceed a small screen)
  EXPECT_EQ(Frame.top, Suggested.top);
}

// A field shows every text whole: a text too wide for it at the layout's font
// is shown a pixel smaller, and smaller again, until the field's formatting
// rectangle holds it from its first character to its last; a text that fits
// keeps the layout's font. Values reach the window as a user's change does.
TEST_F(FrmMainWin32, TheFieldsShowEveryTextWhole) {
  const auto Change = [&](const char* Name, const SYSTEMTIME& Value) {
    ChangeAsUser(Name, Value);
    Pump();
  };
  // The field's font, and whether its text lies whole inside its formatting rectangle.
  const auto ExpectWhole = [&](const char* Name, int Dpi) -> int {
    SCOPED_TRACE(Name);
    const HWND Field = C(Name);
    const std::u16string Seen = Text(Field);
    const std::wstring Shown(Seen.begin(), Seen.end());
    const auto Font = reinterpret_cast<HFONT>(SendMessageW(Field, WM_GETFONT, 0, 0));
    LOGFONTW Described{};
    EXPECT_TRUE(GetObjectW(Font, sizeof(Described), &Described));
    EXPECT_EQ(std::wstring_view(Described.lfFaceName), WindowFace());  // the face of every text of the window
    EXPECT_LE(-Described.lfHeight, MulDiv(13, Dpi, 96));
    EXPECT_GE(-Described.lfHeight, MulDiv(8, Dpi, 96));
    RECT Area{};
    SendMessageW(Field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Area));
    const HDC Dc = GetDC(Field);
    const HGDIOBJ Unselected = SelectObject(Dc, Font);
    SIZE Extent{}, Last{};
    GetTextExtentPoint32W(Dc, Shown.c_str(), static_cast<int>(Shown.size()), &Extent);
    GetTextExtentPoint32W(Dc, Shown.c_str() + Shown.size() - 1, 1, &Last);
    SelectObject(Dc, Unselected);
    ReleaseDC(Field, Dc);
    // Whole, with a pixel left for the caret after it.
    EXPECT_LE(Extent.cx + 1, Area.right - Area.left) << Utf8(Text(Field));
    // And the largest such size: a layout pixel larger (its own margins read
    // again), the text would leave the caret no pixel. A 16-character date
    // exactly as wide as the field at 12 px is shown at 11.
    int LayoutHeight = 13;
    while (LayoutHeight > 8 && MulDiv(LayoutHeight, Dpi, 96) > -Described.lfHeight) --LayoutHeight;
    if (LayoutHeight < 13) {
      LOGFONTW Larger = Described;
      Larger.lfHeight = -MulDiv(LayoutHeight + 1, Dpi, 96);
      const HFONT Up = CreateFontIndirectW(&Larger);
      SendMessageW(Field, WM_SETFONT, reinterpret_cast<WPARAM>(Up), FALSE);
      RECT UpArea{};
      SendMessageW(Field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&UpArea));
      const HDC UpDc = GetDC(Field);
      const HGDIOBJ Before = SelectObject(UpDc, Up);
      SIZE UpExtent{};
      GetTextExtentPoint32W(UpDc, Shown.c_str(), static_cast<int>(Shown.size()), &UpExtent);
      SelectObject(UpDc, Before);
      ReleaseDC(Field, UpDc);
      SendMessageW(Field, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
      DeleteObject(Up);
      EXPECT_GT(UpExtent.cx + 1, UpArea.right - UpArea.left)
          << Utf8(Text(Field)) << " would fit at " << -Larger.lfHeight << " px";
    }
    // The first character at the rectangle's left edge, the last one ending inside it.
    EXPECT_EQ(SendMessageW(Field, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    const LRESULT AtLeft =
        SendMessageW(Field, EM_CHARFROMPOS, 0, MAKELPARAM(Area.left + 1, (Area.top + Area.bottom) / 2));
    EXPECT_EQ(LOWORD(AtLeft), 0);
    const LRESULT LastAt = SendMessageW(Field, EM_POSFROMCHAR, Shown.size() - 1, 0);
    EXPECT_GE(static_cast<short>(LOWORD(LastAt)), Area.left);
    EXPECT_LE(static_cast<short>(LOWORD(LastAt)) + Last.cx, Area.right) << Utf8(Text(Field));
    return -Described.lfHeight;
  };
  // The oracle: the field's text measured in the field's face at the layout's
  // height, against the field's rectangle with a pixel for the caret.
  const auto FitsAtLayout = [&](const char* Name, int Dpi) {
    const HWND Field = C(Name);
    const std::u16string Seen = Text(Field);
    const std::wstring Shown(Seen.begin(), Seen.end());
    LOGFONTW Described{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Field, WM_GETFONT, 0, 0)), sizeof(Described), &Described);
    Described.lfHeight = -MulDiv(13, Dpi, 96);
    const HFONT Layout = CreateFontIndirectW(&Described);
    RECT Area{};
    SendMessageW(Field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Area));
    const HDC Dc = GetDC(Field);
    const HGDIOBJ Unselected = SelectObject(Dc, Layout);
    SIZE Extent{};
    GetTextExtentPoint32W(Dc, Shown.c_str(), static_cast<int>(Shown.size()), &Extent);
    SelectObject(Dc, Unselected);
    ReleaseDC(Field, Dc);
    DeleteObject(Layout);
    return Extent.cx + 1 <= Area.right - Area.left;
  };
  struct TCase {
    SYSTEMTIME Date, Time;
    std::u16string_view Date1;
    bool Date1Smaller;  // in the CJK fonts of code page 936, the long normal-style dates step down
  };
  const TCase Cases[] = {
      // 16 characters, the most a date has (the picker holds no year before 1752; the
      // ideographs are of one width, so every 16-character date is as wide).
      {{1888, 11, 0, 28, 0, 0, 0, 0}, {2000, 1, 0, 1, 23, 59, 59, 0}, u"壹仟捌佰捌拾捌年壹拾壹月贰拾捌日", true},
      {{1987, 11, 0, 25, 0, 0, 0, 0}, {2000, 1, 0, 1, 22, 58, 37, 0}, u"壹仟玖佰捌拾柒年壹拾壹月贰拾伍日", true},
      {{2026, 12, 0, 21, 0, 0, 0, 0}, {2000, 1, 0, 1, 21, 47, 56, 0}, u"两仟零贰拾陆年壹拾贰月贰拾壹日", true},
      {{2000, 1, 0, 1, 0, 0, 0, 0}, {2000, 1, 0, 1, 0, 0, 0, 0}, u"两仟年壹月壹日", false},  // back to the layout's
  };
  const int Dpi = static_cast<int>(GetDpiForWindow(Form.Handle()));
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Utf8(Case.Date1));
    Change("DateTimePicker1", Case.Date);
    Change("DateTimePicker2", Case.Time);
    ASSERT_TRUE(Text(C("TxtDate1")) == Case.Date1) << Utf8(Text(C("TxtDate1")));
    const int Date1 = ExpectWhole("TxtDate1", Dpi);
    // Another code page links other fonts, in which a long date may fit at the layout's height.
    const bool Smaller = GetACP() == 936 ? Case.Date1Smaller : !FitsAtLayout("TxtDate1", Dpi);
    if (Smaller)
      EXPECT_LT(Date1, Scale(13));
    else
      EXPECT_EQ(Date1, Scale(13));
    for (const char* Name : {"TxtDate2", "TxtTime1", "TxtTime2"}) EXPECT_EQ(ExpectWhole(Name, Dpi), Scale(13)) << Name;
  }
  // On a monitor of another text size the widest date is fitted again.
  Change("DateTimePicker1", Cases[0].Date);
  const int Moved = Dpi * 3 / 2;
  RECT Suggested{10, 10, 10 + MulDiv(620, Moved, 96), 10 + MulDiv(440, Moved, 96)};
  SendMessageW(Form.Handle(), WM_DPICHANGED, MAKEWPARAM(Moved, Moved), reinterpret_cast<LPARAM>(&Suggested));
  Pump();
  EXPECT_EQ(ExpectWhole("TxtDate1", Moved) < MulDiv(13, Moved, 96), !FitsAtLayout("TxtDate1", Moved));
  EXPECT_EQ(ExpectWhole("TxtDate2", Moved), MulDiv(13, Moved, 96));
}

// Every text is drawn in a font that has its characters, on a Western
// Windows too, where the layout's face has no Chinese glyphs: the font of each
// control, asked on the control's own device context, knows every character
// the control shows (no missing glyph), at dates and times that bring every
// numeral into the fields.
TEST_F(FrmMainWin32, EveryControlsFontHasEveryCharacterOfItsText) {
  const auto Missing = [](HWND Control) {
    const std::u16string Seen = Text(Control);
    const std::wstring Shown(Seen.begin(), Seen.end());
    std::vector<WORD> Glyphs(Shown.size());
    const HDC Dc = GetDC(Control);
    const HGDIOBJ Unselected = SelectObject(Dc, reinterpret_cast<HFONT>(SendMessageW(Control, WM_GETFONT, 0, 0)));
    const DWORD Done =
        GetGlyphIndicesW(Dc, Shown.c_str(), static_cast<int>(Shown.size()), Glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(Dc, Unselected);
    ReleaseDC(Control, Dc);
    std::u16string Lacking;
    if (Done == GDI_ERROR) return u"(no glyphs)" + Seen;
    for (std::size_t I = 0; I < Shown.size(); ++I)
      if (Glyphs[I] == 0xFFFF) Lacking += Seen[I];
    return Lacking;
  };
  struct TCase {
    SYSTEMTIME Date, Time;
  };
  const TCase Cases[] = {
      {{1987, 3, 0, 16, 0, 0, 0, 0}, {2000, 1, 0, 1, 12, 34, 56, 0}},  // 壹 … 玖 and 佰 仟 in one pair or other
      {{2046, 5, 0, 29, 0, 0, 0, 0}, {2000, 1, 0, 1, 7, 8, 9, 0}},     // 两 零 and the small 一 … 十 点
  };
  // Where the layout's face has them (code page 936 under Wine), it is the window's.
  const std::wstring Face = WindowFace();
  if (GetACP() == 936) {
    EXPECT_TRUE(std::u16string(Face.begin(), Face.end()) == FrmMainFontName);
  }
  for (const TCase& Case : Cases) {
    for (const auto& [Name, Value] :
         {std::pair{"DateTimePicker1", Case.Date}, std::pair{"DateTimePicker2", Case.Time}}) {
      ChangeAsUser(Name, Value);
    }
    Pump();
    for (const TControlLayout& L : FrmMainControls) {
      if (L.Kind == TControlKind::Panel || L.Kind == TControlKind::Picture) continue;
      const std::u16string Lacking = Missing(C(L.Name));
      EXPECT_TRUE(Lacking.empty()) << L.Name << " '" << Utf8(Text(C(L.Name))) << "' lacks '" << Utf8(Lacking) << "'";
    }
  }
}

TEST_F(FrmMainWin32, PicturesAreDecodedAtTheirSize) {
  struct TCase {
    const char* Name;
    int Width, Height;
  };
  for (const TCase& Case : {TCase{"ImgHome", 32, 32}, TCase{"Image1", 105, 71}}) {
    SCOPED_TRACE(Case.Name);
    const auto Bitmap = reinterpret_cast<HBITMAP>(SendMessageW(C(Case.Name), STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(Bitmap, nullptr);
    DIBSECTION Dib{};
    ASSERT_EQ(GetObjectW(Bitmap, sizeof(Dib), &Dib), static_cast<int>(sizeof(Dib)));
    EXPECT_EQ(Dib.dsBm.bmWidth, Scale(Case.Width));
    EXPECT_EQ(Dib.dsBm.bmHeight, Scale(Case.Height));
    // A picture, not a blank: its pixels differ (the artwork's colours).
    const auto* Pixels = static_cast<const DWORD*>(Dib.dsBm.bmBits);
    bool Varied = false;
    for (LONG I = 1; I < Dib.dsBm.bmWidth * Dib.dsBm.bmHeight && !Varied; ++I) Varied = Pixels[I] != Pixels[0];
    EXPECT_TRUE(Varied);
  }
}

TEST_F(FrmMainWin32, TabRunsOneToTenAndBack) {
  HWND Focus = C(FrmMainFocusControl(1)->Name);
  for (int Order = 2; Order <= FrmMainFocusCount + 1; ++Order) {
    const int Wanted = Order > FrmMainFocusCount ? 1 : Order;
    Focus = GetNextDlgTabItem(Form.Handle(), Focus, FALSE);
    EXPECT_EQ(Focus, C(FrmMainFocusControl(Wanted)->Name)) << "place " << Wanted;
  }
  EXPECT_EQ(GetNextDlgTabItem(Form.Handle(), C("DateTimePicker1"), TRUE), C("BtnCopy4"));  // Shift+Tab
  // The Tab key itself, through the window's dialog keys.
  SetFocus(C("TxtTime2"));
  MSG Tab{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
  EXPECT_TRUE(Form.PreTranslateMessage(Tab));
  EXPECT_EQ(GetFocus(), C("BtnCopy1"));
}

// Static texts and pictures take the background they stand on: white on the
// header band, the button face elsewhere; the links are blue.
TEST_F(FrmMainWin32, TextsOnTheBandStandOnWhiteTheRestOnTheButtonFace) {
  struct TCase {
    const char* Name;
    COLORREF Back;
    bool Blue;
  };
  const COLORREF White = RGB(255, 255, 255), Face = GetSysColor(COLOR_BTNFACE);
  const TCase Cases[] = {{"StaticText8", White, false}, {"Image1", White, false}, {"StaticText5", Face, false},
                         {"StaticText3", Face, false},  {"TxtRmb", Face, true},   {"TxtHome", Face, true}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const HWND Control = C(Case.Name);
    const HDC Dc = GetDC(Control);
    SetTextColor(Dc, RGB(1, 2, 3));
    const auto Brush = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(Control), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(Dc), reinterpret_cast<LPARAM>(Control)));
    LOGBRUSH Fill{};
    ASSERT_NE(GetObjectW(Brush, sizeof(Fill), &Fill), 0);
    EXPECT_EQ(Fill.lbColor, Case.Back);
    EXPECT_EQ(GetBkColor(Dc), Case.Back);
    EXPECT_EQ(GetTextColor(Dc), Case.Blue ? RGB(0, 0, 255) : RGB(1, 2, 3));
    ReleaseDC(Control, Dc);
  }
}

// A screen reader names a picker or field by the static text just before it.
TEST_F(FrmMainWin32, EachPickerAndFieldComesRightAfterItsLabel) {
  const std::pair<const char*, const char*> Labels[] = {
      {"StaticText1", "DateTimePicker1"}, {"StaticText5", "TxtDate1"}, {"StaticText6", "TxtDate2"},
      {"StaticText2", "DateTimePicker2"}, {"StaticText7", "TxtTime1"}, {"StaticText4", "TxtTime2"}};
  for (const auto& [Label, Control] : Labels) EXPECT_EQ(GetWindow(C(Control), GW_HWNDPREV), C(Label)) << Control;
}

TEST_F(FrmMainWin32, PickersShowTheirFormats) {
  SYSTEMTIME Value{2024, 3, 2, 5, 9, 5, 7, 0};
  for (const char* Name : {"DateTimePicker1", "DateTimePicker2"})
    SendMessageW(C(Name), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Value));
  EXPECT_TRUE(Text(C("DateTimePicker1")) == u"2024 年03 月05 日") << Utf8(Text(C("DateTimePicker1")));
  EXPECT_TRUE(Text(C("DateTimePicker2")) == u"09 时05 分07 秒") << Utf8(Text(C("DateTimePicker2")));
  EXPECT_EQ(PickerFormat(u"yyyy 年MM 月dd 日"), L"yyyy' 年'MM' 月'dd' 日'");
  EXPECT_EQ(PickerFormat(u"HH 时mm 分ss 秒"), L"HH' 时'mm' 分'ss' 秒'");
}

TEST_F(FrmMainWin32, FieldsAreFilledAtCreationFromTheClock) {
  const TDateTime Date = SystemTimeToDateTime(PickerTime(C("DateTimePicker1")));
  const TDateTime Time = SystemTimeToDateTime(PickerTime(C("DateTimePicker2")));
  EXPECT_LT(std::abs(Now() - Date), 60.0 / 86400);  // now, give or take the test's own minute
  EXPECT_LT(std::abs(Now() - Time), 60.0 / 86400);
  EXPECT_TRUE(Text(C("TxtDate1")) == NarrowToWide(TCnDigits::DateToCnUpper(false, Date)));
  EXPECT_TRUE(Text(C("TxtDate2")) == NarrowToWide(TCnDigits::DateToCnBank(true, Date)));
  EXPECT_TRUE(Text(C("TxtTime1")) == NarrowToWide(TCnDigits::TimeToCnUpper(true, Time)));
  EXPECT_FALSE(Text(C("TxtTime2")).empty());
}

// A value set from code re-spells nothing; the user's key re-spells the pair
// of its own picker, and only that pair.
TEST_F(FrmMainWin32, AKeyInAPickerRespellsOnlyItsOwnFields) {
  SYSTEMTIME Date{2012, 10, 0, 27, 23, 59, 58, 0};
  SendMessageW(C("DateTimePicker1"), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Date));
  SYSTEMTIME Time{1999, 1, 0, 1, 12, 30, 44, 0};
  SendMessageW(C("DateTimePicker2"), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Time));
  Pump();
  const std::u16string Time1 = Text(C("TxtTime1")), Time2 = Text(C("TxtTime2"));
  const std::u16string Date1 = Text(C("TxtDate1"));
  EXPECT_TRUE(Text(C("TxtDate2")) != u"贰零壹贰年零壹拾月贰拾柒日");  // not re-spelled by the code's value

  // Right selects the year, the month, the day; Up steps it: 28 October 2012.
  const HWND Picker1 = C("DateTimePicker1");
  for (const int K : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP}) Key(Picker1, static_cast<WPARAM>(K));
  EXPECT_EQ(PickerTime(Picker1).wDay, 28);
  EXPECT_TRUE(Text(C("TxtDate1")) == u"两仟零壹拾贰年壹拾月贰拾捌日") << Utf8(Text(C("TxtDate1")));
  EXPECT_TRUE(Text(C("TxtDate2")) == u"贰零壹贰年零壹拾月贰拾捌日") << Utf8(Text(C("TxtDate2")));
  EXPECT_TRUE(Text(C("TxtTime1")) == Time1);
  EXPECT_TRUE(Text(C("TxtTime2")) == Time2);

  // The hour, the minute, the second; Up: 12:30:45.
  const HWND Picker2 = C("DateTimePicker2");
  for (const int K : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP}) Key(Picker2, static_cast<WPARAM>(K));
  EXPECT_EQ(PickerTime(Picker2).wSecond, 45);
  EXPECT_TRUE(Text(C("TxtTime1")) == u"拾贰时叁拾分肆拾伍秒") << Utf8(Text(C("TxtTime1")));
  EXPECT_TRUE(Text(C("TxtTime2")) == u"十二点三十分四十五秒") << Utf8(Text(C("TxtTime2")));
  EXPECT_TRUE(Text(C("TxtDate1")) == u"两仟零壹拾贰年壹拾月贰拾捌日");
  EXPECT_TRUE(Text(C("TxtDate1")) != Date1);
}

// When the window opens, the date picker has the keyboard, and digits typed
// at once go into its year: the message loop's way, through PreTranslateMessage.
TEST_F(FrmMainWin32, DigitsTypedAtOnceGoIntoTheFirstPicker) {
  const HWND Picker = C("DateTimePicker1");
  // Active (other programs' windows on the same X server may have been, in a
  // parallel test run), the window gives the keyboard to its first control.
  SetForegroundWindow(Form.Handle());
  SetActiveWindow(Form.Handle());
  Pump();
  ASSERT_EQ(GetFocus(), Picker);
  for (const wchar_t Digit : std::wstring_view(L"1999")) {
    MSG Char{Picker, WM_CHAR, Digit, 1, 0, {}};
    if (!Form.PreTranslateMessage(Char)) DispatchMessageW(&Char);
    Pump();
  }
  EXPECT_EQ(PickerTime(Picker).wYear, 1999);
  EXPECT_TRUE(Text(C("TxtDate2")).starts_with(u"壹玖玖玖年")) << Utf8(Text(C("TxtDate2")));
}

// Keys as a user's arrive at the focused picker: posted to the thread's queue
// and taken by the program's own message loop (PreTranslateMessage, then
// translation and dispatch). A key of the keyboard comes as its WM_KEYDOWN
// and WM_KEYUP, with Shift held where the character needs it, and the loop's
// translation makes its WM_CHAR; a character beyond ASCII (年, from an input
// method) comes as its WM_CHAR. <Left>, <Right>, <Up>, <Down>, <PageUp>,
// <PageDown>, <Home>, <End> and <BackSpace> are those keys; <Tab> and <Shift+Tab> go to the control that has the focus.
class FrmMainWin32Keys : public FrmMainWin32 {
 protected:
  void Loop() {
    MSG Msg;
    while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      if (Msg.message == WM_QUIT || Form.PreTranslateMessage(Msg)) continue;
      TranslateMessage(&Msg);
      DispatchMessageW(&Msg);
    }
  }
  void Press(HWND Window, UINT Vk, bool Shift) {
    BYTE State[256] = {};
    GetKeyboardState(State);
    const BYTE Was = State[VK_SHIFT];
    State[VK_SHIFT] = Shift ? 0x80 : 0;
    SetKeyboardState(State);
    const LPARAM Scan = static_cast<LPARAM>(MapVirtualKeyW(Vk, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(Window, WM_KEYDOWN, Vk, Scan | 1);
    Loop();
    PostMessageW(Window, WM_KEYUP, Vk, Scan | 0xC0000001);
    Loop();
    State[VK_SHIFT] = Was;
    SetKeyboardState(State);
  }
  void Type(HWND Picker, std::u16string_view Keys) {
    static constexpr struct {
      std::u16string_view Name;
      UINT Key;
      bool Shift;
    } Named[] = {{u"<Left>", VK_LEFT, false},    {u"<Right>", VK_RIGHT, false},    {u"<Up>", VK_UP, false},
                 {u"<Down>", VK_DOWN, false},    {u"<BackSpace>", VK_BACK, false}, {u"<Tab>", VK_TAB, false},
                 {u"<Shift+Tab>", VK_TAB, true}, {u"<PageUp>", VK_PRIOR, false},   {u"<PageDown>", VK_NEXT, false},
                 {u"<Home>", VK_HOME, false},    {u"<End>", VK_END, false}};
    SetFocus(Picker);
    Loop();
    ASSERT_EQ(GetFocus(), Picker);
    for (std::size_t I = 0; I < Keys.size(); ++I) {
      const auto Name = std::find_if(std::begin(Named), std::end(Named),
                                     [&](const auto& N) { return Keys.substr(I).starts_with(N.Name); });
      if (Name != std::end(Named)) {
        Press(Name->Key == VK_TAB ? GetFocus() : Picker, Name->Key, Name->Shift);
        if (Name->Key == VK_TAB) {
          EXPECT_EQ(GetFocus() == Picker, Name->Shift) << Utf8(Name->Name);  // gone, and back
        }
        I += Name->Name.size() - 1;
        continue;
      }
      // A key of the keyboard, without Ctrl or Alt: the ASCII ones (Wine
      // answers any character its code page lacks with the key of '?').
      const SHORT Key = Keys[I] < 0x80 ? VkKeyScanW(static_cast<wchar_t>(Keys[I])) : SHORT{-1};
      if (Key != -1 && (Key & 0x600) == 0) {
        Press(Picker, LOBYTE(Key), (Key & 0x100) != 0);
      } else {
        PostMessageW(Picker, WM_CHAR, Keys[I], 1);
        Loop();
      }
    }
  }
};

// Every value the pickers tell their window (the change notification), read
// from the picker as the window hears it.
std::vector<SYSTEMTIME> Told;
HWND Watched = nullptr;
LRESULT CALLBACK WatchChanges(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR, DWORD_PTR) {
  if (Message == WM_NOTIFY) {
    const auto* Header = reinterpret_cast<const NMHDR*>(LParam);
    if (Header->hwndFrom == Watched && Header->code == DTN_DATETIMECHANGE) {
      SYSTEMTIME Now{};
      SendMessageW(Watched, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&Now));
      Told.push_back(Now);
    }
  }
  return DefSubclassProc(Window, Message, WParam, LParam);
}

bool SameFields(const SYSTEMTIME& A, const SYSTEMTIME& B) {
  return A.wYear == B.wYear && A.wMonth == B.wMonth && A.wDay == B.wDay && A.wHour == B.wHour &&
         A.wMinute == B.wMinute && A.wSecond == B.wSecond;
}

std::string Show(bool Date, const SYSTEMTIME& V) {
  char Out[32];
  if (Date)
    std::snprintf(Out, sizeof Out, "%04d-%02d-%02d", V.wYear, V.wMonth, V.wDay);
  else
    std::snprintf(Out, sizeof Out, "%02d:%02d:%02d", V.wHour, V.wMinute, V.wSecond);
  return Out;
}

// Every row of the key table the other windows' pickers are typed with too,
// typed into this window's real pickers: the same value after the keys; the
// window told once for every change the keys made, with the value then
// shown, and never without one; the picker's two fields spelling the value.
TEST_F(FrmMainWin32Keys, EveryRowOfTheKeyTableGivesTheSameValue) {
  const std::string Table = DAXIE_PICKER_KEYS;
  ASSERT_TRUE(SetWindowSubclass(Form.Handle(), WatchChanges, 1, 0));
  for (const TTsvRow& Row : LoadTsv(Table, 5)) {
    SCOPED_TRACE(Row.Where(Table) + " " + Row[3]);
    const bool Date = Row[0] == "date";
    const HWND Picker = C(Date ? "DateTimePicker1" : "DateTimePicker2");
    SYSTEMTIME Before{2020, 6, 0, 15, 12, 30, 45, 0};
    if (Date)
      std::sscanf(Row[1].c_str(), "%hu-%hu-%hu", &Before.wYear, &Before.wMonth, &Before.wDay);
    else
      std::sscanf(Row[1].c_str(), "%hu:%hu:%hu", &Before.wHour, &Before.wMinute, &Before.wSecond);
    Before = DateTimeToSystemTime(SystemTimeToDateTime(Before));  // with its day of the week
    SendMessageW(Picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Before));
    // The fields spell it, as after a change of the user's: a row whose keys
    // change nothing finds them so.
    NMDATETIMECHANGE Set{};
    Set.nmhdr = {Picker, static_cast<UINT_PTR>(GetDlgCtrlID(Picker)), DTN_DATETIMECHANGE};
    Set.dwFlags = GDT_VALID;
    Set.st = Before;
    SendMessageW(GetParent(Picker), WM_NOTIFY, Set.nmhdr.idFrom, reinterpret_cast<LPARAM>(&Set));
    // The part the row begins on, chosen as a user would: Left to the first, then Right.
    std::u16string Keys = u"<Left><Left><Left>";
    for (int Part = std::stoi(Row[2]); Part > 0; --Part) Keys += u"<Right>";
    Type(Picker, Keys);
    ASSERT_TRUE(SameFields(PickerTime(Picker), Before)) << "moving to the part changed the value";

    Watched = Picker;
    Told.clear();
    Type(Picker, Utf8ToWide(Row[3]));
    Watched = nullptr;
    const SYSTEMTIME After = PickerTime(Picker);
    EXPECT_EQ(Show(Date, After), Row[4]);
    if (!Date) {
      EXPECT_EQ(Show(true, After), Show(true, Before)) << "a time picker's date stays";
    }

    // The changes the shared rules make, key by key, each told once.
    TPickerTyping Rules(FrmMainFind(Date ? "DateTimePicker1" : "DateTimePicker2")->Caption);
    Rules.Select(std::stoi(Row[2]));
    TPickerFields Value{Before.wYear, Before.wMonth, Before.wDay, Before.wHour, Before.wMinute, Before.wSecond};
    EXPECT_EQ(Told.size(), TypeByTheRules(Rules, Utf8ToWide(Row[3]), Value));
    SYSTEMTIME Last = Before;
    for (const SYSTEMTIME& T : Told) {
      EXPECT_FALSE(SameFields(T, Last)) << "told of no change: " << Show(Date, T);
      Last = T;
    }
    EXPECT_TRUE(SameFields(Last, After));
    const TDateTime Shown = SystemTimeToDateTime(After);
    if (Date) {
      EXPECT_TRUE(Text(C("TxtDate1")) == NarrowToWide(TCnDigits::DateToCnUpper(false, Shown)))
          << Utf8(Text(C("TxtDate1")));
      EXPECT_TRUE(Text(C("TxtDate2")) == NarrowToWide(TCnDigits::DateToCnBank(true, Shown)))
          << Utf8(Text(C("TxtDate2")));
    } else {
      EXPECT_TRUE(Text(C("TxtTime1")) == NarrowToWide(TCnDigits::TimeToCnUpper(true, Shown)))
          << Utf8(Text(C("TxtTime1")));
    }
  }
  RemoveWindowSubclass(Form.Handle(), WatchChanges, 1);
  EXPECT_TRUE(Boxes.empty());
}

// The part the keys have selected is the one the picker shows selected: Up
// steps it, and only it, on either picker, at either end and between; after
// a step the next digit begins the part anew.
// A Chinese input method in full-width mode hands its characters over as
// WM_IME_CHAR; the system's default handling makes each its WM_CHAR, which the
// picker takes as the key table's rows do.
TEST_F(FrmMainWin32Keys, AnInputMethodsFullWidthCharactersTypeAsTheirKeys) {
  const SYSTEMTIME Before{2020, 6, 1, 15, 12, 30, 45, 0};
  const struct {
    const char* Picker;
    std::u16string_view Chars;
    const char* After;
  } Cases[] = {{"DateTimePicker1", u"２０１２／１／５", "2012-01-05"},
               {"DateTimePicker2", u"１３：０５：０７", "13:05:07"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Picker);
    const HWND Picker = C(Case.Picker);
    SendMessageW(Picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Before));
    Type(Picker, u"<Left><Left>");
    for (const char16_t Char : Case.Chars) {
      PostMessageW(Picker, WM_IME_CHAR, Char, 1);
      Loop();
    }
    EXPECT_EQ(Show(std::string_view(Case.Picker) == "DateTimePicker1", PickerTime(Picker)), Case.After);
  }
}

TEST_F(FrmMainWin32Keys, UpStepsThePartTheKeysSelected) {
  struct TCase {
    bool Date;
    std::u16string_view Keys;
    SYSTEMTIME After;
  };
  const SYSTEMTIME Date{2020, 6, 0, 15, 12, 30, 45, 0};
  const TCase Cases[] = {
      {true, u"<Left><Left><Up>", {2021, 6, 0, 15, 12, 30, 45, 0}},
      {true, u"<Left><Left><Right><Up>", {2020, 7, 0, 15, 12, 30, 45, 0}},
      {true, u"<Right><Right><Right><Up>", {2020, 6, 0, 16, 12, 30, 45, 0}},
      {true, u"<Right><Right><Right><Left><Down>", {2020, 5, 0, 15, 12, 30, 45, 0}},
      {true, u"<Left><Left>2<Up>", {2003, 6, 0, 15, 12, 30, 45, 0}},  // the year 2 is 2002, stepped
      {true, u"<Left><Left>/<Up>", {2020, 7, 0, 15, 12, 30, 45, 0}},
      {false, u"<Left><Left><Up>", {2020, 6, 0, 15, 13, 30, 45, 0}},
      {false, u"<Left><Right><Right><Right><Up>", {2020, 6, 0, 15, 12, 30, 46, 0}},
      {false, u"<Left><Left>:<Down>", {2020, 6, 0, 15, 12, 29, 45, 0}},
      // A part stepped by Up begins anew with the next digit: 1, Up, 2 is hour 2, not 12.
      {false, u"<Left><Left>1<Up>2", {2020, 6, 0, 15, 2, 30, 45, 0}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Utf8(std::u16string(Case.Keys)));
    const HWND Picker = C(Case.Date ? "DateTimePicker1" : "DateTimePicker2");
    SendMessageW(Picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Date));
    Type(Picker, Case.Keys);
    EXPECT_EQ(Show(Case.Date, PickerTime(Picker)), Show(Case.Date, Case.After));
  }
}

// The columns the picker paints in the selection colour: the part it shows
// selected, as the picker itself draws it.
std::pair<int, int> SelectedColumns(HWND Picker) {
  RECT Client{};
  GetClientRect(Picker, &Client);
  const HDC Dc = CreateCompatibleDC(nullptr);
  BITMAPINFO Info{};
  Info.bmiHeader = {sizeof(BITMAPINFOHEADER), Client.right, -Client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* Bits = nullptr;
  const HBITMAP Bitmap = CreateDIBSection(Dc, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  const HGDIOBJ Unselected = SelectObject(Dc, Bitmap);
  SendMessageW(Picker, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(Dc), PRF_CLIENT | PRF_ERASEBKGND);
  const COLORREF Selection = GetSysColor(COLOR_HIGHLIGHT);
  const auto Near = [](int A, int B) { return std::abs(A - B) <= 8; };
  const auto IsSelection = [&](COLORREF C) {
    return Near(GetRValue(C), GetRValue(Selection)) && Near(GetGValue(C), GetGValue(Selection)) &&
           Near(GetBValue(C), GetBValue(Selection));
  };
  std::pair<int, int> Columns{-1, -1};
  for (int X = 0; X < Client.right; ++X)
    for (int Y = 0; Y < Client.bottom; ++Y)
      if (IsSelection(GetPixel(Dc, X, Y))) {
        if (Columns.first < 0) Columns.first = X;
        Columns.second = X;
        break;
      }
  SelectObject(Dc, Unselected);
  DeleteObject(Bitmap);
  DeleteDC(Dc);
  return Columns;
}

// A click into a part selects it: clicked where the picker itself paints
// each part selected, from another part, the picker shows that part
// selected, and Up steps it.
TEST_F(FrmMainWin32Keys, AClickIntoAPartSelectsIt) {
  const SYSTEMTIME Start{2020, 6, 0, 15, 12, 30, 45, 0};
  for (const bool Date : {true, false}) {
    const HWND Picker = C(Date ? "DateTimePicker1" : "DateTimePicker2");
    std::vector<std::pair<int, int>> Parts;
    for (std::size_t Part = 0; Part < 3; ++Part) {
      std::u16string Keys = u"<Left><Left><Left>";
      for (std::size_t I = 0; I < Part; ++I) Keys += u"<Right>";
      Type(Picker, Keys);
      Parts.push_back(SelectedColumns(Picker));
      ASSERT_GE(Parts.back().first, 0) << "no part shown selected: " << Part;
      if (Part > 0) {
        ASSERT_GT(Parts[Part].first, Parts[Part - 1].second) << Part;
      }
    }
    for (std::size_t Part = 0; Part < 3; ++Part) {
      SCOPED_TRACE(std::to_string(Part) + (Date ? " of the date" : " of the time"));
      SendMessageW(Picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Start));
      Type(Picker, Part == 0 ? u"<Right><Right><Right>" : u"<Left><Left><Left>");
      RECT Client{};
      GetClientRect(Picker, &Client);
      const LPARAM At = MAKELPARAM((Parts[Part].first + Parts[Part].second) / 2, Client.bottom / 2);
      PostMessageW(Picker, WM_LBUTTONDOWN, MK_LBUTTON, At);
      PostMessageW(Picker, WM_LBUTTONUP, 0, At);
      Loop();
      EXPECT_EQ(SelectedColumns(Picker), Parts[Part]);
      Type(Picker, u"<Up>");
      const SYSTEMTIME After = PickerTime(Picker);
      const WORD Stepped[3][2] = {
          {After.wYear, After.wHour}, {After.wMonth, After.wMinute}, {After.wDay, After.wSecond}};
      const WORD Was[3][2] = {{Start.wYear, Start.wHour}, {Start.wMonth, Start.wMinute}, {Start.wDay, Start.wSecond}};
      for (std::size_t Other = 0; Other < 3; ++Other)
        EXPECT_EQ(Stepped[Other][Date ? 0 : 1], Was[Other][Date ? 0 : 1] + (Other == Part ? 1 : 0)) << Other;
    }
  }
}

// F4 and Alt+Down on the date picker drop its calendar down; again, they close it.
TEST_F(FrmMainWin32, AltDownOrF4OpensTheCalendar) {
  const HWND Picker = C("DateTimePicker1");
  const auto Open = [&] {
    const auto Calendar = reinterpret_cast<HWND>(SendMessageW(Picker, DTM_GETMONTHCAL, 0, 0));
    return Calendar != nullptr && IsWindowVisible(Calendar);
  };
  ASSERT_FALSE(Open());
  SetFocus(Picker);
  MSG F4{Picker, WM_KEYDOWN, VK_F4, 1, 0, {}};
  EXPECT_TRUE(Form.PreTranslateMessage(F4));
  Pump();
  EXPECT_TRUE(Open()) << "F4";
  EXPECT_TRUE(Form.PreTranslateMessage(F4));  // and again: closed
  Pump();
  EXPECT_FALSE(Open());
  SetFocus(Picker);
  MSG AltDown{Picker, WM_SYSKEYDOWN, VK_DOWN, 1 | (1 << 29), 0, {}};  // bit 29: Alt is down
  EXPECT_TRUE(Form.PreTranslateMessage(AltDown));
  Pump();
  EXPECT_TRUE(Open()) << "Alt+Down";
  EXPECT_TRUE(Form.PreTranslateMessage(AltDown));  // and again: closed
  Pump();
  EXPECT_FALSE(Open());
}

// Both pickers and the open calendar hold the one range of every window:
// a day past either end is refused, the end itself taken.
TEST_F(FrmMainWin32, PickersAndCalendarHoldTheOneRange) {
  const auto Day = [](const SYSTEMTIME& T) { return std::tuple(T.wYear, T.wMonth, T.wDay); };
  const auto Fields = [](const TPickerFields& F) { return std::tuple(WORD(F.Year), WORD(F.Month), WORD(F.Day)); };
  for (const char* Name : {"DateTimePicker1", "DateTimePicker2"}) {
    SCOPED_TRACE(Name);
    const HWND Picker = C(Name);
    SYSTEMTIME Range[2]{};
    EXPECT_EQ(SendMessageW(Picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(Range)), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(Day(Range[0]), Fields(PickerFirstDay));
    EXPECT_EQ(Day(Range[1]), Fields(PickerLastDay));
    const SYSTEMTIME Inside{2012, 10, 0, 28, 0, 0, 0, 0};
    for (const SYSTEMTIME& Past : {SYSTEMTIME{1752, 12, 0, 31, 0, 0, 0, 0}, SYSTEMTIME{10000, 1, 0, 1, 0, 0, 0, 0}}) {
      SendMessageW(Picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Inside));
      SendMessageW(Picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Past));
      EXPECT_EQ(Day(PickerTime(Picker)), Day(Inside)) << Past.wYear;
    }
    for (const SYSTEMTIME& End : {Range[0], Range[1]}) {
      SendMessageW(Picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&End));
      EXPECT_EQ(Day(PickerTime(Picker)), Day(End));
    }
  }
  const HWND Picker = C("DateTimePicker1");
  SetFocus(Picker);
  MSG F4{Picker, WM_KEYDOWN, VK_F4, 1, 0, {}};
  ASSERT_TRUE(Form.PreTranslateMessage(F4));
  Pump();
  const auto Calendar = reinterpret_cast<HWND>(SendMessageW(Picker, DTM_GETMONTHCAL, 0, 0));
  ASSERT_TRUE(Calendar != nullptr && IsWindowVisible(Calendar));
  SYSTEMTIME Shown[2]{};
  EXPECT_EQ(SendMessageW(Calendar, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(Shown)), GDTR_MIN | GDTR_MAX);
  EXPECT_EQ(Day(Shown[0]), Fields(PickerFirstDay));
  EXPECT_EQ(Day(Shown[1]), Fields(PickerLastDay));
  Form.PreTranslateMessage(F4);
  Pump();
}

TEST_F(FrmMainWin32, EachCopyButtonCopiesItsOwnFieldAndSaysSo) {
  const std::pair<const char*, const char*> Pairs[] = {
      {"BtnCopy1", "TxtDate1"}, {"BtnCopy2", "TxtDate2"}, {"BtnCopy3", "TxtTime1"}, {"BtnCopy4", "TxtTime2"}};
  for (const auto& [Button, Field] : Pairs) {
    SCOPED_TRACE(Button);
    Boxes.clear();
    SendMessageW(C(Button), BM_CLICK, 0, 0);
    Pump();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].Caption == CopiedBoxCaption);
    EXPECT_TRUE(HasText(Boxes[0], CopiedBoxText));
    EXPECT_EQ(Boxes[0].Icon, LoadIconW(nullptr, IDI_INFORMATION));

    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE Data = GetClipboardData(CF_TEXT);
    const std::string Copied = Data != nullptr ? static_cast<const char*>(GlobalLock(Data)) : "";
    if (Data != nullptr) GlobalUnlock(Data);
    CloseClipboard();
    EXPECT_EQ(Copied, WideToNarrow(Text(C(Field))));  // the field's characters, two bytes each in 936
    EXPECT_EQ(Copied.size(), 2 * Text(C(Field)).size());
  }
}

TEST_F(FrmMainWin32, EnterOrSpaceOnAFocusedButtonClicksIt) {
  for (const WPARAM Key : {static_cast<WPARAM>(VK_RETURN), static_cast<WPARAM>(VK_SPACE)}) {
    Boxes.clear();
    SetFocus(C("BtnCopy3"));
    MSG Down{C("BtnCopy3"), WM_KEYDOWN, Key, 1, 0, {}};
    if (!Form.PreTranslateMessage(Down)) DispatchMessageW(&Down);
    MSG Up{C("BtnCopy3"), WM_KEYUP, Key, static_cast<LPARAM>(0xC0000001), 0, {}};
    if (!Form.PreTranslateMessage(Up)) DispatchMessageW(&Up);
    Pump();
    ASSERT_EQ(Boxes.size(), 1u) << "key " << Key;
    EXPECT_TRUE(Boxes[0].Caption == CopiedBoxCaption);
  }
}

TEST_F(FrmMainWin32, ABusyClipboardShowsTheErrorBoxAndNoSuccess) {
  TFakeShell Shell;
  Shell.Busy = true;
  const TShellServicesOverride Fake(Shell);
  SendMessageW(C("BtnCopy2"), BM_CLICK, 0, 0);
  Pump();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_TRUE(Boxes[0].Caption == std::u16string_view(ApplicationTitle));
  EXPECT_TRUE(HasText(Boxes[0], u"Cannot open clipboard."));
  EXPECT_EQ(Boxes[0].Icon, LoadIconW(nullptr, IDI_HAND));
  EXPECT_EQ(Shell.Held, "earlier content");
}

TEST_F(FrmMainWin32, TheThreeLinksOpenOneAddressUnderAHand) {
  TFakeShell Shell;
  const TShellServicesOverride Fake(Shell);
  for (const char* Name : {"ImgHome", "TxtRmb", "TxtHome"}) {
    SCOPED_TRACE(Name);
    SendMessageW(C(Name), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(C(Name), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Pump();
    SetCursor(nullptr);
    SendMessageW(C(Name), WM_SETCURSOR, reinterpret_cast<WPARAM>(C(Name)), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  }
  // Every other control keeps its own cursor: the fields their text cursor.
  SetCursor(nullptr);
  SendMessageW(C("TxtDate1"), WM_SETCURSOR, reinterpret_cast<WPARAM>(C("TxtDate1")),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM));
  SetCursor(nullptr);
  SendMessageW(C("StaticText5"), WM_SETCURSOR, reinterpret_cast<WPARAM>(C("StaticText5")),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
  ASSERT_EQ(Shell.Opened.size(), 3u);
  for (const std::string& Address : Shell.Opened) EXPECT_EQ(Address, WideToNarrow(HomePageUrl));
  EXPECT_TRUE(Text(C("TxtHome")) == HomePageUrl);
  EXPECT_TRUE(Boxes.empty());
}

// The pickers' SYSTEMTIME and TDateTime, both ways, for every day around day 0
// and a sample of the pickers' range: before day 0 the fraction counts back
// from the day, so a date picker's time of day never moves the date spelled.
TEST(PickerTimeWin32, MeetsTDateTimeOnTheCalendarBothWays) {
  using namespace std::chrono;
  const WORD Times[][4] = {{0, 0, 0, 0}, {6, 0, 0, 0}, {12, 30, 45, 999}, {23, 59, 59, 999}};
  const auto Check = [&](int Offset) {
    const year_month_day D{sys_days{1899y / December / 30d} + days{Offset}};
    for (const auto& T : Times) {
      const SYSTEMTIME Value{static_cast<WORD>(int(D.year())),
                             static_cast<WORD>(unsigned(D.month())),
                             0,
                             static_cast<WORD>(unsigned(D.day())),
                             T[0],
                             T[1],
                             T[2],
                             T[3]};
      const double Fraction = (((T[0] * 60.0 + T[1]) * 60.0 + T[2]) * 1000.0 + T[3]) / 86'400'000.0;
      const TDateTime Expected = Offset < 0 ? Offset - Fraction : Offset + Fraction;
      const SYSTEMTIME Back = DateTimeToSystemTime(Expected);
      if (SystemTimeToDateTime(Value) != Expected || Back.wYear != Value.wYear || Back.wMonth != Value.wMonth ||
          Back.wDay != Value.wDay || Back.wHour != T[0] || Back.wMinute != T[1] || Back.wSecond != T[2] ||
          Back.wMilliseconds != T[3] || Back.wDayOfWeek != weekday{sys_days{D}}.c_encoding())
        return false;
    }
    return true;
  };
  for (int Offset = -800; Offset <= 800; ++Offset) EXPECT_TRUE(Check(Offset)) << Offset;
  for (int Offset = -109'000; Offset <= 2'900'000; Offset += 997) EXPECT_TRUE(Check(Offset)) << Offset;
  // 29 December 1899 at six in the evening is still the 29th when spelled.
  const SYSTEMTIME Evening{1899, 12, 5, 29, 18, 0, 0, 0};
  EXPECT_EQ(TCnDigits::DateToCnBank(true, SystemTimeToDateTime(Evening)), WideToNarrow(u"壹捌玖玖年壹拾贰月贰拾玖日"));
  // A time rounded up to the next millisecond past the day's end is the next day's midnight.
  const SYSTEMTIME Midnight = DateTimeToSystemTime(2.0 - 0.4 / 86'400'000);
  EXPECT_EQ(Midnight.wDay, 1);
  EXPECT_EQ(Midnight.wHour, 0);
}

// The resources the program carries: Common Controls 6 through its manifest,
// the version of this build.
TEST(ApplicationWin32, ResourcesGiveCommonControls6AndTheVersion) {
  INITCOMMONCONTROLSEX Controls{sizeof(Controls), ICC_DATE_CLASSES};
  InitCommonControlsEx(&Controls);
  // The common controls this program was bound to (the manifest picks them).
  HMODULE CommonControls = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(&InitCommonControlsEx)),
                                 &CommonControls));
  // Version 6 lives in the side-by-side store (Wine's reports 5.81 from DllGetVersion, so its path tells).
  wchar_t Path[MAX_PATH] = {};
  GetModuleFileNameW(CommonControls, Path, MAX_PATH);
  std::wstring Lower(Path);
  for (wchar_t& Char : Lower) Char = static_cast<wchar_t>(towlower(static_cast<wint_t>(Char)));
  EXPECT_NE(Lower.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0."), std::wstring::npos)
      << Utf8(std::u16string(Lower.begin(), Lower.end()));

  const HRSRC Info = FindResourceW(nullptr, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16));  // RT_VERSION
  ASSERT_NE(Info, nullptr);
  const auto* Block = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, Info)));
  ASSERT_NE(Block, nullptr);
  // VS_FIXEDFILEINFO follows the block's header and its key L"VS_VERSION_INFO", DWORD-aligned.
  const auto* Fixed = reinterpret_cast<const VS_FIXEDFILEINFO*>(Block + 40);
  ASSERT_EQ(Fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(HIWORD(Fixed->dwFileVersionMS), DAXIE_VERSION_MAJOR);
  EXPECT_EQ(LOWORD(Fixed->dwFileVersionMS), DAXIE_VERSION_MINOR);
  EXPECT_NE(FindResourceW(nullptr, L"MAINICON", MAKEINTRESOURCEW(14)), nullptr);  // RT_GROUP_ICON
}

}  // namespace
