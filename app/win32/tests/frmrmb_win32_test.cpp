// The amount window on Win32, shown for real (under Wine in the test run) and
// read back through the Win32 API: characters typed into the figures as the
// keyboard delivers them (WM_CHAR) spell at each one what the field then
// holds, a figure that does not read leaves nothing to copy, a pasted written
// amount is read back, pasted lines stay one line, the focus order and the
// labels as a screen reader finds them, Enter on a copy button, and the
// longest amounts whole.
#include "FakeShell.h"
#include "TextEncoding.h"
#include "UCommonServices.h"
#include "UFrmRmbLayout.h"
#include "UFrmRmbWin32.h"
#include "Win32Testing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <cstdlib>
#include <string>

namespace {

class FrmRmbWin32 : public testing::Test {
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
    SetForegroundWindow(Form.Handle());
    Pump();
  }
  void TearDown() override { UnhookWindowsHookEx(Hook); }

  HWND C(std::string_view Name) const {
    const HWND Window = Form.Control(Name);
    EXPECT_NE(Window, nullptr) << Name;
    return Window;
  }
  // Characters as the keyboard gives them to the focused field.
  void Type(HWND Field, std::u16string_view Characters) {
    SetFocus(Field);
    for (const char16_t Character : Characters) {
      SendMessageW(Field, WM_CHAR, Character, 1);
      Pump();
    }
  }
  // The clipboard holding Text, as a program that copied it leaves it.
  static void SetClipboardText(std::u16string_view Text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const HGLOBAL Data = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(char16_t));
    auto* Chars = static_cast<char16_t*>(GlobalLock(Data));
    Text.copy(Chars, Text.size());
    Chars[Text.size()] = u'\0';
    GlobalUnlock(Data);
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, Data), nullptr);
    CloseClipboard();
  }
  void Clear(HWND Field) {
    SetWindowTextW(Field, L"");
    Pump();
  }

  TFrmRmb Form;
  HHOOK Hook = nullptr;
};

TEST_F(FrmRmbWin32, EachCharacterTypedSpellsWhatTheFiguresThenHold) {
  const struct {
    char16_t Key;  // u'\b': Backspace
    std::u16string_view Plain, Guarded;
  } Steps[] = {
      {u'1', u"壹元整", u"壹元整"},
      {u'0', u"壹拾元整", u"壹拾元整"},
      {u'7', u"壹佰零柒元整", u"壹佰零柒元整"},
      {u'0', u"壹仟零柒拾元整", u"壹仟零柒拾元整"},
      {u'0', u"壹万零柒佰元整", u"壹万零柒佰元整"},
      {u'0', u"壹拾万柒仟元整", u"壹拾万零柒仟元整"},
      {u'.', u"", u""},  // a point without its digit does not read
      {u'5', u"壹拾万柒仟元零伍角整", u"壹拾万零柒仟元零伍角整"},
      {u'\b', u"", u""},
      {u'\b', u"壹拾万柒仟元整", u"壹拾万零柒仟元整"},
  };
  for (const auto& Step : Steps) {
    Type(C("TxtFigure"), std::u16string(1, Step.Key));
    EXPECT_EQ(Text(C("TxtRmb1")), Step.Plain) << Utf8(Text(C("TxtFigure")));
    EXPECT_EQ(Text(C("TxtRmb2")), Step.Guarded) << Utf8(Text(C("TxtFigure")));
  }
  // Full-width figures and the yuan sign, as a Chinese input method gives them.
  Clear(C("TxtFigure"));
  Type(C("TxtFigure"), u"￥１２３４．５６");
  EXPECT_EQ(Text(C("TxtRmb1")), u"壹仟贰佰叁拾肆元伍角陆分");
  EXPECT_EQ(Text(C("TxtMessage")), u"");
}

TEST_F(FrmRmbWin32, FiguresThatDoNotReadLeaveNothingToCopy) {
  TFakeShell Shell;
  const TShellServicesOverride Fake(Shell);
  Type(C("TxtFigure"), u"12x");
  EXPECT_EQ(Text(C("TxtRmb1")), u"");
  EXPECT_EQ(Text(C("TxtRmb2")), u"");
  EXPECT_EQ(Text(C("TxtMessage")).substr(0, 6), u"第3个字“x") << Utf8(Text(C("TxtMessage")));
  SendMessageW(C("BtnCopy1"), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(Shell.Held, "");  // the empty field, not the 壹拾贰元整 of "12"
}

// Each refusal and caution under the figures is seen whole in its line.
TEST_F(FrmRmbWin32, EveryMessageFitsItsLine) {
  const HWND Line = C("TxtMessage");
  for (const wchar_t* Figures :
       {L"12x", L"1,23.4", L"1.", L"1.23456", L"922337203685478", L"¥", L"1.2349", L"-922337203685477.5807x"}) {
    SetWindowTextW(C("TxtFigure"), Figures);
    Pump();
    const std::u16string Shown = Text(Line);
    ASSERT_FALSE(Shown.empty());
    const std::wstring Wide(Shown.begin(), Shown.end());
    RECT Area{};
    GetClientRect(Line, &Area);
    const HDC Dc = GetDC(Line);
    const HGDIOBJ Old = SelectObject(Dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Line, WM_GETFONT, 0, 0)));
    SIZE Extent{};
    GetTextExtentPoint32W(Dc, Wide.c_str(), static_cast<int>(Wide.size()), &Extent);
    SelectObject(Dc, Old);
    ReleaseDC(Line, Dc);
    EXPECT_LE(Extent.cx, Area.right - Area.left) << Utf8(Shown);
  }
}

TEST_F(FrmRmbWin32, APastedWrittenAmountIsReadBackAgainstTheFigures) {
  Type(C("TxtFigure"), u"107000");
  SetWindowTextW(C("TxtRead"), L"壹拾万零柒仟元整");  // a paste, as EN_CHANGE tells it
  Pump();
  EXPECT_EQ(Text(C("TxtReadValue")), u"107000.00，与小写金额相符");
  SetWindowTextW(C("TxtRead"), L"壹拾万零柒仟元整x");
  Pump();
  EXPECT_EQ(Text(C("TxtReadValue")), u"无法识别：第9个字“x”：多余的字：金额到这里已经写完");
  Type(C("TxtFigure"), u"1");
  SetWindowTextW(C("TxtRead"), L"壹拾万零柒仟元整");
  Pump();
  EXPECT_EQ(Text(C("TxtReadValue")), u"107000.00，与小写金额不符");
}

// Cells copied from a spreadsheet, pasted (WM_PASTE, as Ctrl+V and the
// context menu send it) into either entry: the cell's own line break goes,
// and two cells never run together into one amount, as a one-line EDIT left
// to itself would make of them by keeping the first line only.
TEST_F(FrmRmbWin32, PastedCellsReadAsOneLineAndTwoNeverAsOneAmount) {
  const struct {
    const char* Entry;
    std::u16string_view Clipboard, Held;
    const char* Answer;  // the field the entry's answer shows in
    std::u16string_view Shown;
  } Pastes[] = {
      {"TxtFigure", u"1,234.56\r\n", u"1,234.56", "TxtRmb1", u"壹仟贰佰叁拾肆元伍角陆分"},
      {"TxtFigure", u"1,234.56\n", u"1,234.56", "TxtRmb1", u"壹仟贰佰叁拾肆元伍角陆分"},
      {"TxtFigure", u"1234", u"1234", "TxtRmb1", u"壹仟贰佰叁拾肆元整"},  // one line: pasted as it is
      {"TxtFigure", u"12\r\n34\r\n", u"12 34", "TxtRmb1", u""},
      {"TxtFigure", u"12\r34", u"12 34", "TxtRmb2", u""},
      {"TxtRead", u"壹仟贰佰叁拾肆元伍角陆分\r\n", u"壹仟贰佰叁拾肆元伍角陆分", "TxtReadValue",
       u"1234.56，与小写金额相符"},
      {"TxtRead", u"壹拾贰元整\r\n叁拾肆元整", u"壹拾贰元整 叁拾肆元整", "TxtReadValue", u"无法识别："},
  };
  for (const auto& Paste : Pastes) {
    SetWindowTextW(C("TxtFigure"), L"1234.56");
    Clear(C(Paste.Entry));
    SetClipboardText(Paste.Clipboard);
    SetFocus(C(Paste.Entry));
    SendMessageW(C(Paste.Entry), WM_PASTE, 0, 0);
    Pump();
    EXPECT_EQ(Text(C(Paste.Entry)), Paste.Held) << Paste.Entry << " " << Utf8(Paste.Held);
    EXPECT_EQ(Text(C(Paste.Answer)).substr(0, Paste.Shown.size()), Paste.Shown) << Utf8(Text(C(Paste.Answer)));
    if (Paste.Shown.empty()) {
      EXPECT_NE(Text(C("TxtMessage")), u"") << Utf8(Paste.Held);  // says why
    }
  }
  // Over a selection, with Ctrl+V as typed: in place of the selection, and a
  // break between the entry's text and the pasted is a blank as well.
  const struct {
    const wchar_t* Held;
    WPARAM From;
    LPARAM To;
    std::u16string_view Clipboard, Then, Plain;
  } Selections[] = {
      {L"1xx", 1, 3, u"23\r\n", u"123", u"壹佰贰拾叁元整"},
      {L"1xx4", 1, 3, u"23\r\n", u"123 4", u""},  // never 1234
      {L"12", 2, 2, u"\r\n34", u"12 34", u""},    // never 1234
  };
  for (const auto& Paste : Selections) {
    SetWindowTextW(C("TxtFigure"), Paste.Held);
    SetFocus(C("TxtFigure"));
    SendMessageW(C("TxtFigure"), EM_SETSEL, Paste.From, Paste.To);
    SetClipboardText(Paste.Clipboard);
    SendMessageW(C("TxtFigure"), WM_CHAR, 0x16, 1);  // Ctrl+V
    Pump();
    EXPECT_EQ(Text(C("TxtFigure")), Paste.Then) << Utf8(Paste.Then);
    EXPECT_EQ(Text(C("TxtRmb1")), Paste.Plain) << Utf8(Paste.Then);
  }
}

TEST_F(FrmRmbWin32, TheKeyboardWalksFiguresCopiesAndReadBackAndEachLabelComesFirst) {
  EXPECT_EQ(GetFocus(), C("TxtFigure"));  // the figures have the keyboard at open
  HWND Focus = C("TxtFigure");
  for (const char* Next : {"BtnCopy1", "BtnCopy2", "TxtRead", "TxtFigure"}) {
    Focus = GetNextDlgTabItem(Form.Handle(), Focus, FALSE);
    EXPECT_EQ(Focus, C(Next)) << Next;
  }
  // A screen reader names a field by the static text just before it.
  for (const TControlLayout& L : FrmRmbControls) {
    if (!L.LabelFor.empty()) {
      EXPECT_EQ(GetWindow(C(L.Name), GW_HWNDNEXT), C(L.LabelFor)) << L.Name;
    }
  }

  TFakeShell Shell;
  const TShellServicesOverride Fake(Shell);
  Type(C("TxtFigure"), u"107000");
  SetFocus(C("BtnCopy2"));
  MSG Enter{C("BtnCopy2"), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  EXPECT_TRUE(Form.PreTranslateMessage(Enter));
  Pump();
  EXPECT_EQ(NarrowToWide(Shell.Held), u"壹拾万零柒仟元整");
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption, u"提示");
}

TEST_F(FrmRmbWin32, TheLongestAmountsShowWhole) {
  // At the text size the run asked for (run_at_dpi.sh).
  if (const char* Dpi = std::getenv("DAXIE_EXPECT_DPI")) {
    EXPECT_EQ(GetDpiForWindow(Form.Handle()), static_cast<UINT>(std::atoi(Dpi)));
  }
  for (const std::u16string_view Amount : {u"922337203685477.58", u"-922337203685477.58"}) {
    Clear(C("TxtFigure"));
    Type(C("TxtFigure"), Amount);
    for (const char* Name : {"TxtRmb1", "TxtRmb2"}) {
      const HWND Field = C(Name);
      const std::u16string Shown = Text(Field);
      ASSERT_GE(Shown.size(), 32u) << Name;
      RECT Area{};
      SendMessageW(Field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Area));
      const HDC Dc = GetDC(Field);
      const HGDIOBJ Old = SelectObject(Dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Field, WM_GETFONT, 0, 0)));
      SIZE Extent{};
      const std::wstring Wide(Shown.begin(), Shown.end());
      GetTextExtentPoint32W(Dc, Wide.c_str(), static_cast<int>(Wide.size()), &Extent);
      SelectObject(Dc, Old);
      ReleaseDC(Field, Dc);
      EXPECT_LE(Extent.cx + 1, Area.right - Area.left) << Name << " " << Utf8(Shown);
    }
  }
}

}  // namespace
