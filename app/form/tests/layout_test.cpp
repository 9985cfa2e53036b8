// The layout table against the window's layout, written out here a second
// time row by row from the window's description, so a slip in either shows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "UFrmMainLayout.h"
#include "UFrmRmbLayout.h"

namespace {

using K = TControlKind;
using H = TFrmMainHandler;

// One hand-written row, filled by position, so the order of these fields has to match the braces
// in kControls. Blue and Hand reduce a colour and a cursor to yes or no, and Tab 0 marks a control
// that takes no focus.
struct TExpected {
  const char* Name;
  K Kind;
  const char* Parent;
  TControlBounds Bounds;
  std::u16string_view Caption;
  int Font;  // 0: the window's own font
  bool Bold;
  bool Blue;
  bool Hand;
  int Tab;
  H Handler;
};

// In the window's declared order.
const TExpected kControls[] = {
    {"Panel2", K::Panel, "FrmMain", {0, 0, 600, 348}, u"", 0, false, false, false, 0, H::None},
    {"TxtHome", K::StaticText, "FrmMain", {61, 370, 134, 20}, HomePageUrl, 13, false, true, true, 0, H::TxtHomeClick},
    {"ImgHome", K::Picture, "FrmMain", {25, 356, 32, 32}, u"", 0, false, false, true, 0, H::TxtHomeClick},
    {"StaticText3",
     K::StaticText,
     "FrmMain",
     {352, 372, 232, 17},
     u"如果感觉好用，请推荐给您身边的朋友们！",
     0,
     false,
     false,
     false,
     0,
     H::None},
    {"DateTimePicker1",
     K::DatePicker,
     "Panel2",
     {100, 100, 131, 24},
     u"yyyy 年MM 月dd 日",
     13,
     false,
     false,
     false,
     1,
     H::DateTimePicker1Change},
    {"DateTimePicker2",
     K::TimePicker,
     "Panel2",
     {100, 227, 121, 24},
     u"HH 时mm 分ss 秒",
     13,
     false,
     false,
     false,
     4,
     H::DateTimePicker2Change},
    {"StaticText1", K::StaticText, "Panel2", {28, 102, 43, 20}, u"日期：", 13, true, false, false, 0, H::None},
    {"StaticText2", K::StaticText, "Panel2", {28, 230, 43, 20}, u"时间：", 13, true, false, false, 0, H::None},
    {"StaticText5", K::StaticText, "Panel2", {28, 139, 64, 20}, u"普通格式：", 13, false, false, false, 0, H::None},
    {"StaticText6", K::StaticText, "Panel2", {28, 176, 64, 20}, u"银行格式：", 13, false, false, false, 0, H::None},
    {"TxtDate1", K::Edit, "Panel2", {100, 137, 200, 24}, u"", 13, false, false, false, 2, H::None},
    {"TxtDate2", K::Edit, "Panel2", {100, 174, 200, 24}, u"", 13, false, false, false, 3, H::None},
    {"Panel1", K::Panel, "Panel2", {1, 1, 598, 73}, u"", 0, false, false, false, 0, H::None},
    {"StaticText4", K::StaticText, "Panel2", {28, 304, 52, 20}, u"格式二：", 13, false, false, false, 0, H::None},
    {"TxtTime2", K::Edit, "Panel2", {100, 301, 200, 24}, u"", 13, false, false, false, 6, H::None},
    {"TxtTime1", K::Edit, "Panel2", {100, 264, 200, 24}, u"", 13, false, false, false, 5, H::None},
    {"StaticText7", K::StaticText, "Panel2", {28, 267, 52, 20}, u"格式一：", 13, false, false, false, 0, H::None},
    {"StaticText8",
     K::StaticText,
     "Panel1",
     {24, 16, 407, 41},
     u"欢迎使用楠舟日期大写转换器",
     32,
     true,
     false,
     false,
     0,
     H::None},
    {"Image1", K::Picture, "Panel1", {492, 1, 105, 71}, u"", 0, false, false, false, 0, H::None},
    {"BtnCopy1", K::Button, "Panel2", {315, 137, 75, 25}, u"复制", 0, false, false, false, 7, H::BtnCopy1Click},
    {"BtnCopy2", K::Button, "Panel2", {315, 174, 75, 25}, u"复制", 0, false, false, false, 8, H::BtnCopy2Click},
    {"BtnCopy3", K::Button, "Panel2", {315, 262, 75, 25}, u"复制", 0, false, false, false, 9, H::BtnCopy3Click},
    {"BtnCopy4", K::Button, "Panel2", {315, 302, 75, 25}, u"复制", 0, false, false, false, 10, H::BtnCopy42Click},
    {"StaticText10", K::StaticText, "Panel2", {415, 304, 42, 20}, u"推荐：", 13, false, false, false, 0, H::None},
    {"TxtRmb",
     K::StaticText,
     "Panel2",
     {450, 304, 124, 20},
     u"楠舟人民币大写转换器",
     13,
     false,
     true,
     true,
     0,
     H::TxtHomeClick},
};

// Pairs the two tables by index, not by name, so order counts too: a control added in the middle
// of one table alone would make each later row fail. The size check is an ASSERT because the
// loop's bound is the length of kControls and would otherwise read past a shorter FrmMainControls.
TEST(FrmMainLayout, EveryControlAsTheWindowDescribesIt) {
  ASSERT_EQ(std::size(FrmMainControls), std::size(kControls));
  for (std::size_t I = 0; I < std::size(kControls); ++I) {
    const TExpected& E = kControls[I];
    const TControlLayout& C = FrmMainControls[I];
    // The checks below print values without saying whose they are; the trace adds the control's
    // name to a failure.
    SCOPED_TRACE(E.Name);
    EXPECT_EQ(C.Name, E.Name);
    EXPECT_EQ(C.Kind, E.Kind);
    EXPECT_EQ(C.Parent, E.Parent);
    EXPECT_EQ(C.Bounds.Left, E.Bounds.Left);
    EXPECT_EQ(C.Bounds.Top, E.Bounds.Top);
    EXPECT_EQ(C.Bounds.Width, E.Bounds.Width);
    EXPECT_EQ(C.Bounds.Height, E.Bounds.Height);
    EXPECT_TRUE(C.Caption == E.Caption);
    // Font 0 becomes 11 and anything else is taken as it stands, so StaticText3 must hold 11 and
    // StaticText8 must hold 32. The 11 is written out, so a new window font height has to be
    // changed here as well as in the window's details below.
    EXPECT_EQ(C.FontHeight, E.Font == 0 ? 11 : E.Font);
    EXPECT_EQ(C.Bold, E.Bold);
    // A false Blue accepts any colour but blue, and a false Hand any cursor but the hand; neither
    // pins which one it is.
    EXPECT_EQ(C.FontColour == TControlColour::Blue, E.Blue);
    EXPECT_EQ(C.Cursor == TControlCursor::HandPoint, E.Hand);
    EXPECT_EQ(C.TabOrder, E.Tab);
    EXPECT_EQ(C.Handler, E.Handler);
  }
}

// Pins single values that the row comparison leaves out. Of the client height of 397, Panel2 takes
// the top 348, which leaves a strip of 49 for the home page link, its picture and the line beside
// them.
TEST(FrmMainLayout, TheWindowAndItsDetails) {
  EXPECT_TRUE(FrmMainCaption == u"楠舟日期大写转换器 V1.0");
  EXPECT_EQ(FrmMainClientWidth, 600);
  EXPECT_EQ(FrmMainClientHeight, 397);
  EXPECT_EQ(FrmMainFontHeight, 11);
  EXPECT_TRUE(std::u16string_view(ApplicationTitle) == u"桐岫大写转换器");
  EXPECT_TRUE(CopiedBoxCaption == u"提示");
  EXPECT_TRUE(CopiedBoxText == u"恭喜，复制成功！");

  // Docked panels, the white header band, the button-face address text, the pictures.
  EXPECT_EQ(FrmMainLayout("Panel2").Align, TControlAlign::Top);
  // Panel1 docks inside Panel2, not in the window: its bounds start at 1, 1 and its width is 598,
  // one pixel in from each side of the 600.
  EXPECT_EQ(FrmMainLayout("Panel1").Align, TControlAlign::Top);
  EXPECT_EQ(FrmMainLayout("Panel1").Colour, TControlColour::White);
  EXPECT_EQ(ColourRgb(TControlColour::White), 0xFFFFFFu);
  // Blue sits in the low byte, so the value is in red, green, blue order; a Win32 COLORREF holds
  // blue in the high one of its three bytes.
  EXPECT_EQ(ColourRgb(TControlColour::Blue), 0x0000FFu);
  EXPECT_EQ(FrmMainLayout("TxtHome").Colour, TControlColour::ButtonFace);
  EXPECT_EQ(FrmMainLayout("Image1").Align, TControlAlign::Right);
  EXPECT_TRUE(FrmMainLayout("Image1").Stretch);
  EXPECT_EQ(FrmMainLayout("Image1").Picture, "banner");
  EXPECT_EQ(FrmMainLayout("ImgHome").Picture, "house");
  EXPECT_FALSE(FrmMainLayout("ImgHome").Stretch);  // it takes the picture's size
}

// Checks focus from both ends: each order number leads to a control of its own, and each control
// has an order number exactly when its kind takes focus. Two pickers, four edits and four buttons
// make the ten.
TEST(FrmMainLayout, FocusRunsOneToTenOverThePickersFieldsAndButtons) {
  std::set<std::string> Focusable;
  for (int Order = 1; Order <= FrmMainFocusCount; ++Order) {
    const TControlLayout* C = FrmMainFocusControl(Order);
    // This has to stop the test, since the next line reads through the pointer.
    ASSERT_NE(C, nullptr) << Order;
    // The insert reports false if two order numbers lead to the same control.
    EXPECT_TRUE(Focusable.insert(std::string(C->Name)).second);
  }
  // Many rows hold TabOrder 0, Panel2 the first of them, yet 0 means no focus and must not find
  // one of them.
  EXPECT_EQ(FrmMainFocusControl(0), nullptr);
  EXPECT_EQ(FrmMainFocusControl(FrmMainFocusCount + 1), nullptr);
  for (const TControlLayout& C : FrmMainControls) {
    const bool TakesFocus =
        C.Kind == K::DatePicker || C.Kind == K::TimePicker || C.Kind == K::Edit || C.Kind == K::Button;
    EXPECT_EQ(C.TabOrder != 0, TakesFocus) << C.Name;
  }
}

// Bounds count from the parent's corner, so each control is measured against its direct parent's
// size only.
TEST(FrmMainLayout, EveryControlLiesInsideItsParent) {
  std::set<std::string_view> Names;
  for (const TControlLayout& C : FrmMainControls) {
    EXPECT_TRUE(Names.insert(C.Name).second) << C.Name << " twice";
    // The window's client area is the limit unless the parent is a panel, whose own size then
    // takes its place.
    int Width = FrmMainClientWidth, Height = FrmMainClientHeight;
    if (C.Parent != "FrmMain") {
      // Any parent other than FrmMain and Panel2 is measured as Panel1, so a further container
      // needs its own branch here.
      const TControlLayout& P = C.Parent == "Panel2" ? FrmMainLayout("Panel2") : FrmMainLayout("Panel1");
      Width = P.Bounds.Width;
      Height = P.Bounds.Height;
    }
    EXPECT_GE(C.Bounds.Left, 0) << C.Name;
    EXPECT_GE(C.Bounds.Top, 0) << C.Name;
    // Touching the edge is allowed: Panel2 ends at 0 + 600 in a window 600 wide. Image1 comes
    // close, ending at 492 + 105 = 597 of Panel1's 598.
    EXPECT_LE(C.Bounds.Left + C.Bounds.Width, Width) << C.Name;
    EXPECT_LE(C.Bounds.Top + C.Bounds.Height, Height) << C.Name;
  }
}

// What each front end once decided for itself, now the table's: the links,
// what stands on the white band, the field each copy button copies, the keys
// that click, the names a screen reader hears and the label of each field.
TEST(FrmMainLayout, LinksGroundsCopiesKeysAndNamesAsTheWindowHasThem) {
  // Empty Copies or LabelFor means the control copies or labels nothing.
  struct TRow {
    const char* Name;
    bool Link, OnWhite, Enter;
    const char* Copies;
    const char* LabelFor;
    std::u16string_view Accessible;  // empty: the caption
  };
  // These rows are looked up by name, so unlike kControls their order is free.
  const TRow Rows[] = {
      {"Panel2", false, false, false, "", "", u"日期和时间"},
      {"ImgHome", true, false, false, "", "", u"主页"},
      {"TxtRmb", true, false, false, "", "", u""},
      {"Panel1", false, true, false, "", "", u"标题"},
      {"StaticText8", false, true, false, "", "", u""},
      {"Image1", false, true, false, "", "", u"日历"},
      {"DateTimePicker1", false, false, false, "", "", u"日期"},
      {"DateTimePicker2", false, false, false, "", "", u"时间"},
      {"TxtDate1", false, false, false, "", "", u"日期，普通格式"},
      {"TxtDate2", false, false, false, "", "", u"日期，银行格式"},
      {"TxtTime1", false, false, false, "", "", u"时间，格式一"},
      {"TxtTime2", false, false, false, "", "", u"时间，格式二"},
      {"BtnCopy1", false, false, true, "TxtDate1", "", u"复制普通格式日期"},
      {"BtnCopy2", false, false, true, "TxtDate2", "", u"复制银行格式日期"},
      {"BtnCopy3", false, false, true, "TxtTime1", "", u"复制格式一时间"},
      {"BtnCopy4", false, false, true, "TxtTime2", "", u"复制格式二时间"},
      {"StaticText1", false, false, false, "", "DateTimePicker1", u""},
      {"StaticText2", false, false, false, "", "DateTimePicker2", u""},
      {"StaticText5", false, false, false, "", "TxtDate1", u""},
      {"StaticText6", false, false, false, "", "TxtDate2", u""},
      {"StaticText7", false, false, false, "", "TxtTime1", u""},
      {"StaticText4", false, false, false, "", "TxtTime2", u""},
      {"StaticText3", false, false, false, "", "", u""},
      {"StaticText10", false, false, false, "", "", u""},
  };
  // Collects the distinct controls the rows reached, for the count after the loop.
  std::set<std::string_view> Seen;
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    const TControlLayout* C = FrmMainFind(R.Name);
    ASSERT_NE(C, nullptr);
    Seen.insert(C->Name);
    EXPECT_EQ(C->Link, R.Link);
    EXPECT_EQ(C->OnWhite, R.OnWhite);
    EXPECT_EQ(C->EnterClicks, R.Enter);
    EXPECT_EQ(C->Copies, R.Copies);
    EXPECT_EQ(C->LabelFor, R.LabelFor);
    // An empty Accessible expects the caption itself, so StaticText1 must be read as 日期： with its
    // colon.
    EXPECT_TRUE(FrmMainAccessibleName(*C) == (R.Accessible.empty() ? C->Caption : R.Accessible));
  }
  // The one row left: the address, a link named for what it is and where it leads.
  const TControlLayout& Home = FrmMainLayout("TxtHome");
  // The 24 rows plus TxtHome must make up all 25 controls. A new control without a row here, or a
  // row written twice in place of another, breaks the sum.
  EXPECT_EQ(Seen.size() + 1, std::size(FrmMainControls));
  EXPECT_TRUE(Home.Link && !Home.OnWhite && !Home.EnterClicks && Home.Copies.empty() && Home.LabelFor.empty());
  EXPECT_TRUE(FrmMainAccessibleName(Home) == u"主页 " + std::u16string(HomePageUrl));

  // How the columns hang together: a link runs the home page under a hand; a
  // copy button names a field; a label names a focusable control; every
  // control has a name a screen reader can say.
  for (const TControlLayout& C : FrmMainControls) {
    SCOPED_TRACE(std::string(C.Name));
    // Link, handler and cursor must change together: TxtHome, ImgHome and TxtRmb have all three,
    // and no other control may have just one of them.
    EXPECT_EQ(C.Link, C.Handler == H::TxtHomeClick);
    EXPECT_EQ(C.Link, C.Cursor == TControlCursor::HandPoint);
    if (!C.Copies.empty()) {
      EXPECT_EQ(FrmMainFind(C.Copies)->Kind, K::Edit);
    }
    if (!C.LabelFor.empty()) {
      // TabOrder 0 would mean a label for something that cannot be focused; StaticText1 names
      // DateTimePicker1, whose order is 1.
      EXPECT_NE(FrmMainFind(C.LabelFor)->TabOrder, 0);
    }
    // Pictures, edits and panels have no caption to fall back on, so each needs a name of its own,
    // as Image1 has 日历.
    EXPECT_FALSE(FrmMainAccessibleName(C).empty());
  }
  EXPECT_EQ(FrmMainFind("NoSuchControl"), nullptr);
}

}  // namespace

// The amount window: the date window's frame, its own controls in the focus
// order figures, copy buttons, read-back field, and every reference resolved.
TEST(FrmRmbLayout, TheAmountWindowInTheDateWindowsFrame) {
  EXPECT_EQ(FrmRmbCaption, u"楠舟人民币大写转换器 V1.0");
  EXPECT_EQ(FrmRmbLayout("StaticText8").Caption, u"欢迎使用楠舟人民币大写转换器");
  EXPECT_EQ(FrmRmbLayout("StaticText3").Caption, u"如果感觉好用，请推荐给您身边的朋友们！");
  // Each window's link shows the other window's title without its version, as TxtRmb does in the
  // date window.
  EXPECT_EQ(FrmRmbLayout("TxtDate").Caption, u"楠舟日期大写转换器");
  EXPECT_EQ(FrmRmbLayout("TxtHome").Caption, HomePageUrl);
  // StaticText8 is not in this list because the two windows greet with different words.
  for (const char* Frame : {"Panel1", "Panel2", "Image1", "ImgHome", "TxtHome", "StaticText3"}) {
    SCOPED_TRACE(Frame);
    const TControlLayout &Date = *FrmMainFind(Frame), &Amount = *FrmRmbFind(Frame);
    EXPECT_EQ(Date.Kind, Amount.Kind);
    // The amount window's top-level controls also name FrmMain as their parent, which the parent
    // lookup further down relies on.
    EXPECT_EQ(Date.Parent, Amount.Parent);
    EXPECT_EQ(Date.Bounds.Left, Amount.Bounds.Left);
    EXPECT_EQ(Date.Bounds.Top, Amount.Bounds.Top);
    EXPECT_EQ(Date.Bounds.Width, Amount.Bounds.Width);
    EXPECT_EQ(Date.Bounds.Height, Amount.Bounds.Height);
    EXPECT_EQ(Date.Picture, Amount.Picture);
    EXPECT_EQ(Date.Handler, Amount.Handler);
  }
  // The names in focus order, read at Order - 1, so order 3 is BtnCopy2. The loop's bound comes
  // from FrmRmbFocusCount, so a further focusable control needs its name added here.
  const char* Focus[] = {"TxtFigure", "BtnCopy1", "BtnCopy2", "TxtRead"};
  for (int Order = 1; Order <= FrmRmbFocusCount; ++Order) EXPECT_EQ(FrmRmbFocusControl(Order)->Name, Focus[Order - 1]);
  EXPECT_EQ(FrmRmbFocusControl(FrmRmbFocusCount + 1), nullptr);

  std::set<std::string_view> Names;
  for (const TControlLayout& C : FrmRmbControls) {
    SCOPED_TRACE(C.Name);
    EXPECT_TRUE(Names.insert(C.Name).second) << "twice";
    // FrmMain is the window and not a row, so null is expected for it. For any other parent null
    // means an unresolved name; the sizes then fall back to the window's and the check below
    // reports it.
    const TControlLayout* Parent = C.Parent == "FrmMain" ? nullptr : FrmRmbFind(C.Parent);
    const int Width = Parent ? Parent->Bounds.Width : FrmRmbClientWidth;
    const int Height = Parent ? Parent->Bounds.Height : FrmRmbClientHeight;
    EXPECT_TRUE(C.Parent == "FrmMain" || Parent != nullptr);
    EXPECT_LE(C.Bounds.Left + C.Bounds.Width, Width);
    EXPECT_LE(C.Bounds.Top + C.Bounds.Height, Height);
    if (!C.Copies.empty()) {
      EXPECT_EQ(FrmRmbFind(C.Copies)->Kind, K::Edit);
    }
    if (!C.LabelFor.empty()) {
      // The label's target only has to exist here, while the date window also asks that it can
      // take focus.
      EXPECT_NE(FrmRmbFind(C.LabelFor), nullptr);
    }
    // Holds both ways: an Entry must have one of these two change handlers, and no other kind may
    // have either.
    EXPECT_EQ(C.Kind == K::Entry,
              C.Handler == TFrmMainHandler::TxtFigureChange || C.Handler == TFrmMainHandler::TxtReadChange);
  }
  // The loop accepts any edit as the copied field, so the exact pairs are pinned here; swapped
  // buttons would pass it.
  EXPECT_EQ(FrmRmbLayout("BtnCopy1").Copies, "TxtRmb1");
  EXPECT_EQ(FrmRmbLayout("BtnCopy2").Copies, "TxtRmb2");
}
