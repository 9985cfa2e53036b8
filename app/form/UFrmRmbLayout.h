#pragma once
// What the amount window is made of, free of any toolkit: the window
// 楠舟人民币大写转换器 and its controls, in the date window's table style
// (TControlLayout, UFrmMainLayout.h) and in its frame: the white header band
// with the banner, the panel, and the footer with the home page. An amount is
// typed in figures into TxtFigure and spelled into TxtRmb1 (the amount as the
// converter writes it) and TxtRmb2 (with every 零 the cheque rules allow);
// TxtMessage says what in the figures does not read. A written amount pasted
// into TxtRead is read back into TxtReadValue, and compared with the figures.
// Every front end of the amount window reads this table. No Qt and no
// operating-system header.

#include <cstddef>
#include <iterator>
#include <string_view>

#include "UFrmMainLayout.h"

/// Names the amount window's program on the desktop and in its --version, as
/// ApplicationTitle names the date window's.
inline constexpr char16_t FrmRmbApplicationTitle[] = u"楠舟人民币大写转换器";
inline constexpr std::u16string_view FrmRmbCaption = u"楠舟人民币大写转换器 V1.0";
// The date window's frame: the same client area, font and header.
inline constexpr int FrmRmbClientWidth = FrmMainClientWidth;
inline constexpr int FrmRmbClientHeight = FrmMainClientHeight;
inline constexpr int FrmRmbFocusCount = 4;

/// The amount window's controls, the frame's first as in the date window.
inline constexpr TControlLayout FrmRmbControls[] = {
    // clang-format off
    // Name             Kind                        Parent     Bounds                Caption                                  Font  Bold   FontColour               Colour                      Cursor                     Tab Handler                                 Align                 Picture   Stretch Link   OnWhite Copies     Enter  AccessibleName         LabelFor
    {"Panel2",          TControlKind::Panel,        "FrmMain", {0, 0, 600, 348},     u"",                                     11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::Top,   "",       false, false, false, "",        false, u"金额",                 ""},
    {"TxtHome",         TControlKind::StaticText,   "FrmMain", {61, 370, 134, 20},   HomePageUrl,                             13,   false, TControlColour::Blue,    TControlColour::ButtonFace, TControlCursor::HandPoint, 0,  TFrmMainHandler::TxtHomeClick,          TControlAlign::None,  "",       false, true,  false, "",        false, u"主页",                 ""},
    {"ImgHome",         TControlKind::Picture,      "FrmMain", {25, 356, 32, 32},    u"",                                     11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::HandPoint, 0,  TFrmMainHandler::TxtHomeClick,          TControlAlign::None,  "house",  false, true,  false, "",        false, u"主页",                 ""},
    {"StaticText3",     TControlKind::StaticText,   "FrmMain", {352, 372, 232, 17},  u"如果感觉好用，请推荐给您身边的朋友们！", 11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",        false, u"",                   ""},
    {"Panel1",          TControlKind::Panel,        "Panel2",  {1, 1, 598, 73},      u"",                                     11,   false, TControlColour::Default, TControlColour::White,      TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::Top,   "",       false, false, true,  "",        false, u"标题",                 ""},
    {"StaticText8",     TControlKind::StaticText,   "Panel1",  {24, 16, 440, 41},    u"欢迎使用楠舟人民币大写转换器",         32,   true,  TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, true,  "",        false, u"",                   ""},
    {"Image1",          TControlKind::Picture,      "Panel1",  {492, 1, 105, 71},    u"",                                     11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::Right, "banner", true,   false, true,  "",        false, u"日历",                 ""},
    {"StaticText1",     TControlKind::StaticText,   "Panel2",  {28, 95, 64, 20},     u"小写金额：",                           13,   true,  TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",        false, u"",                   "TxtFigure"},
    {"TxtFigure",       TControlKind::Entry,        "Panel2",  {100, 92, 200, 24},   u"",                                     13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   1,  TFrmMainHandler::TxtFigureChange,       TControlAlign::None,  "",       false, false, false, "",        false, u"小写金额",               ""},
    {"TxtMessage",      TControlKind::StaticText,   "Panel2",  {100, 120, 485, 17},  u"",                                     12,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",        false, u"小写金额的提示",           ""},
    {"StaticText5",     TControlKind::StaticText,   "Panel2",  {28, 145, 64, 20},    u"大写金额：",                           13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",        false, u"",                   "TxtRmb1"},
    {"TxtRmb1",         TControlKind::Edit,         "Panel2",  {100, 142, 400, 24},  u"",                                     13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",        false, u"大写金额",               ""},
    {"BtnCopy1",        TControlKind::Button,       "Panel2",  {510, 142, 75, 25},   u"复制",                                 11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   2,  TFrmMainHandler::BtnCopy1Click,         TControlAlign::None,  "",       false, false, false, "TxtRmb1", true,  u"复制大写金额",             ""},
    {"StaticText6",     TControlKind::StaticText,   "Panel2",  {28, 182, 64, 20},    u"防涂改：",                             13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",        false, u"",                   "TxtRmb2"},
    {"TxtRmb2",         TControlKind::Edit,         "Panel2",  {100, 179, 400, 24},  u"",                                     13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",        false, u"大写金额，防涂改写法",       ""},
    {"BtnCopy2",        TControlKind::Button,       "Panel2",  {510, 179, 75, 25},   u"复制",                                 11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   3,  TFrmMainHandler::BtnCopy2Click,         TControlAlign::None,  "",       false, false, false, "TxtRmb2", true,  u"复制防涂改大写金额",         ""},
    {"StaticText7",     TControlKind::StaticText,   "Panel2",  {28, 233, 64, 20},    u"核对大写：",                           13,   true,  TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",        false, u"",                   "TxtRead"},
    {"TxtRead",         TControlKind::Entry,        "Panel2",  {100, 230, 400, 24},  u"",                                     13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   4,  TFrmMainHandler::TxtReadChange,         TControlAlign::None,  "",       false, false, false, "",        false, u"要核对的大写金额",          ""},
    {"StaticText4",     TControlKind::StaticText,   "Panel2",  {28, 270, 64, 20},    u"核对结果：",                           13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",        false, u"",                   "TxtReadValue"},
    {"TxtReadValue",    TControlKind::Edit,         "Panel2",  {100, 267, 400, 24},  u"",                                     13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",        false, u"核对结果",               ""},
    {"StaticText10",    TControlKind::StaticText,   "Panel2",  {415, 310, 42, 20},   u"推荐：",                               13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",        false, u"",                   ""},
    {"TxtDate",         TControlKind::StaticText,   "Panel2",  {450, 310, 124, 20},  u"楠舟日期大写转换器",                   13,   false, TControlColour::Blue,    TControlColour::Default,    TControlCursor::HandPoint, 0,  TFrmMainHandler::TxtHomeClick,          TControlAlign::None,  "",       false, true,  false, "",        false, u"",                   ""},
    // clang-format on
};

/// The layout of the amount window's control Name; a name it does not have
/// fails to compile where the lookup is constant-evaluated.
consteval const TControlLayout& FrmRmbLayout(std::string_view Name) { return LayoutNamed(FrmRmbControls, Name); }

/// The layout of the control Name; nullptr for a name the amount window does not have.
constexpr const TControlLayout* FrmRmbFind(std::string_view Name) { return LayoutFind(FrmRmbControls, Name); }

/// The control that takes focus at place Order (1 to FrmRmbFocusCount); nullptr for none.
constexpr const TControlLayout* FrmRmbFocusControl(int Order) { return LayoutFocus(FrmRmbControls, Order); }
