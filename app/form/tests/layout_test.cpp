// The layout table against the window's layout, written out here a second
// time row by row from the window's description, so a slip in either shows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "UFrmMainLayout.h"

namespace {

using K = TControlKind;
using H = TFrmMainHandler;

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

TEST(FrmMainLayout, EveryControlAsTheWindowDescribesIt) {
  ASSERT_EQ(std::size(FrmMainControls), std::size(kControls));
  for (std::size_t I = 0; I < std::size(kControls); ++I) {
    const TExpected& E = kControls[I];
    const TControlLayout& C = FrmMainControls[I];
    SCOPED_TRACE(E.Name);
    EXPECT_EQ(C.Name, E.Name);
    EXPECT_EQ(C.Kind, E.Kind);
    EXPECT_EQ(C.Parent, E.Parent);
    EXPECT_EQ(C.Bounds.Left, E.Bounds.Left);
    EXPECT_EQ(C.Bounds.Top, E.Bounds.Top);
    EXPECT_EQ(C.Bounds.Width, E.Bounds.Width);
    EXPECT_EQ(C.Bounds.Height, E.Bounds.Height);
    EXPECT_TRUE(C.Caption == E.Caption);
    EXPECT_EQ(C.FontHeight, E.Font == 0 ? 11 : E.Font);
    EXPECT_EQ(C.Bold, E.Bold);
    EXPECT_EQ(C.FontColour == TControlColour::Blue, E.Blue);
    EXPECT_EQ(C.Cursor == TControlCursor::HandPoint, E.Hand);
    EXPECT_EQ(C.TabOrder, E.Tab);
    EXPECT_EQ(C.Handler, E.Handler);
  }
}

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
  EXPECT_EQ(FrmMainLayout("Panel1").Align, TControlAlign::Top);
  EXPECT_EQ(FrmMainLayout("Panel1").Colour, TControlColour::White);
  EXPECT_EQ(ColourRgb(TControlColour::White), 0xFFFFFFu);
  EXPECT_EQ(ColourRgb(TControlColour::Blue), 0x0000FFu);
  EXPECT_EQ(FrmMainLayout("TxtHome").Colour, TControlColour::ButtonFace);
  EXPECT_EQ(FrmMainLayout("Image1").Align, TControlAlign::Right);
  EXPECT_TRUE(FrmMainLayout("Image1").Stretch);
  EXPECT_EQ(FrmMainLayout("Image1").Picture, "banner");
  EXPECT_EQ(FrmMainLayout("ImgHome").Picture, "house");
  EXPECT_FALSE(FrmMainLayout("ImgHome").Stretch);  // it takes the picture's size
}

TEST(FrmMainLayout, FocusRunsOneToTenOverThePickersFieldsAndButtons) {
  std::set<std::string> Focusable;
  for (int Order = 1; Order <= FrmMainFocusCount; ++Order) {
    const TControlLayout* C = FrmMainFocusControl(Order);
    ASSERT_NE(C, nullptr) << Order;
    EXPECT_TRUE(Focusable.insert(std::string(C->Name)).second);
  }
  EXPECT_EQ(FrmMainFocusControl(0), nullptr);
  EXPECT_EQ(FrmMainFocusControl(FrmMainFocusCount + 1), nullptr);
  for (const TControlLayout& C : FrmMainControls) {
    const bool TakesFocus =
        C.Kind == K::DatePicker || C.Kind == K::TimePicker || C.Kind == K::Edit || C.Kind == K::Button;
    EXPECT_EQ(C.TabOrder != 0, TakesFocus) << C.Name;
  }
}

TEST(FrmMainLayout, EveryControlLiesInsideItsParent) {
  std::set<std::string_view> Names;
  for (const TControlLayout& C : FrmMainControls) {
    EXPECT_TRUE(Names.insert(C.Name).second) << C.Name << " twice";
    int Width = FrmMainClientWidth, Height = FrmMainClientHeight;
    if (C.Parent != "FrmMain") {
      const TControlLayout& P = C.Parent == "Panel2" ? FrmMainLayout("Panel2") : FrmMainLayout("Panel1");
      Width = P.Bounds.Width;
      Height = P.Bounds.Height;
    }
    EXPECT_GE(C.Bounds.Left, 0) << C.Name;
    EXPECT_GE(C.Bounds.Top, 0) << C.Name;
    EXPECT_LE(C.Bounds.Left + C.Bounds.Width, Width) << C.Name;
    EXPECT_LE(C.Bounds.Top + C.Bounds.Height, Height) << C.Name;
  }
}

TEST(FrmMainLayout, HandlersCarryTheirMethodNames) {
  EXPECT_EQ(HandlerName(H::BtnCopy42Click), "BtnCopy42Click");
  EXPECT_EQ(HandlerName(H::TxtHomeClick), "TxtHomeClick");
  EXPECT_EQ(HandlerName(H::DateTimePicker1Change), "DateTimePicker1Change");
  EXPECT_EQ(HandlerName(H::None), "");
}

}  // namespace
