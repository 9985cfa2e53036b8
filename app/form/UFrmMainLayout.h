#pragma once
// What the main window is made of, free of any toolkit: the window itself, its
// 25 controls with their places, texts, fonts, colours, cursors, focus order
// and handlers, and the texts that every front end of the window builds
// from. The Qt window and the Win32 window both read this table. No Qt and no
// operating-system header.
//
// Positions are in pixels at 96 dots per inch, relative to the parent's
// top-left corner; a front end scales them with the desktop's text size.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "UHomePage.h"

/// Caption of TxtHome and the address its three links open, set when the
/// program is built (CMake cache variable HomePageUrl).
inline constexpr std::u16string_view HomePageUrl = DaxieHomePageUrl;

/// Names the application on the desktop and captions its error box.
inline constexpr char16_t ApplicationTitle[] = u"桐岫大写转换器";

// The window: a fixed client area, centred when first shown, on the button face.
inline constexpr std::u16string_view FrmMainCaption = u"楠舟日期大写转换器 V1.0";
inline constexpr int FrmMainClientWidth = 600;
inline constexpr int FrmMainClientHeight = 397;
/// The window's own font ("form" in the table): "MS Sans Serif", 11 pixels high.
inline constexpr int FrmMainFontHeight = 11;
inline constexpr std::u16string_view FrmMainFontName = u"MS Sans Serif";

// What a copy button shows once its text is on the clipboard (MB_OK | MB_ICONINFORMATION).
inline constexpr std::u16string_view CopiedBoxCaption = u"提示";
inline constexpr std::u16string_view CopiedBoxText = u"恭喜，复制成功！";

enum class TControlKind {
  Panel,       // a raised 1-pixel bevel around its children
  Picture,     // an embedded picture (Picture names it)
  StaticText,  // sizes itself to its caption, on its parent's background
  DatePicker,  // a date with a drop-down month calendar; Caption is its display format
  TimePicker,  // a time of day with up-down arrows; Caption is its display format
  Edit,        // a read-only single-line field: selectable and copyable, not editable
  Button,      // a push button
  Entry,       // an editable single-line field; each change of its text runs Handler
};

enum class TControlAlign { None, Top, Right };  // the edge a control is docked to
enum class TControlCursor { Default, HandPoint };

/// A colour of the layout: the toolkit's default for the control, or a fixed one.
enum class TControlColour { Default, Blue, White, ButtonFace };

/// The handlers of the program's windows (TFrmMainLogic, UFrmMainLogic.h, and
/// the amount window's TFrmRmbLogic, UFrmRmbLogic.h, have one method of each
/// name their table uses); a control's event runs the one its row names.
enum class TFrmMainHandler {
  None,
  FormCreate,  // the window's own: its creation finished
  DateTimePicker1Change,
  DateTimePicker2Change,
  BtnCopy1Click,
  BtnCopy2Click,
  BtnCopy3Click,
  // BtnCopy4's handler has always been called BtnCopy42Click in this window
  // (not BtnCopy4Click, as the three others are named); the name is kept so
  // that the code and the window's documentation say the same, and the table's
  // Copies column, not the name, says which field it copies: TxtTime2.
  BtnCopy42Click,
  TxtHomeClick,
  TxtFigureChange,  // the amount window's: its figures changed
  TxtReadChange,    // the amount window's: the text to read back changed
};

struct TControlBounds {
  int Left, Top, Width, Height;
};

struct TControlLayout {
  std::string_view Name;
  TControlKind Kind;
  std::string_view Parent;  // "FrmMain", "Panel2" or "Panel1"
  TControlBounds Bounds;
  std::u16string_view Caption;  // caption, or a picker's display format; empty for none
  int FontHeight;               // character height in pixels; FrmMainFontHeight is the form's font
  bool Bold;
  TControlColour FontColour;
  TControlColour Colour;  // background
  TControlCursor Cursor;
  int TabOrder;  // 1 to 10, in focus order; 0 takes no focus
  TFrmMainHandler Handler;
  TControlAlign Align;
  std::string_view Picture;  // "house" (32 x 32 PNG) or "banner" (100 x 73 JPEG)
  bool Stretch;              // the picture is stretched to fill the control
  // What the window's description leaves to custom, written here once so that
  // every front end does the same:
  bool Link;                           // a click (the left button let go over it) runs Handler; a hand cursor
  bool OnWhite;                        // seen on the white header band: its text black, its picture on white
  std::string_view Copies;             // a copy button's field
  bool EnterClicks;                    // Enter, as Space, on the focused control clicks it
  std::u16string_view AccessibleName;  // what a screen reader calls it; empty: its caption
  std::string_view LabelFor;           // the picker or field a static text names
};

inline constexpr int FrmMainFocusCount = 10;

/// The 25 controls in the window's declared order.
inline constexpr TControlLayout FrmMainControls[] = {
    // clang-format off
    // Name             Kind                        Parent     Bounds                Caption                                  Font  Bold   FontColour               Colour                      Cursor                     Tab Handler                                 Align                 Picture   Stretch Link   OnWhite Copies      Enter  AccessibleName         LabelFor
    {"Panel2",          TControlKind::Panel,        "FrmMain", {0, 0, 600, 348},     u"",                                     11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::Top,   "",       false, false, false, "",         false, u"日期和时间",              ""},
    {"TxtHome",         TControlKind::StaticText,   "FrmMain", {61, 370, 134, 20},   HomePageUrl,                             13,   false, TControlColour::Blue,    TControlColour::ButtonFace, TControlCursor::HandPoint, 0,  TFrmMainHandler::TxtHomeClick,          TControlAlign::None,  "",       false, true,  false, "",         false, u"主页",                 ""},
    {"ImgHome",         TControlKind::Picture,      "FrmMain", {25, 356, 32, 32},    u"",                                     11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::HandPoint, 0,  TFrmMainHandler::TxtHomeClick,          TControlAlign::None,  "house",  false, true,  false, "",         false, u"主页",                 ""},
    {"StaticText3",     TControlKind::StaticText,   "FrmMain", {352, 372, 232, 17},  u"如果感觉好用，请推荐给您身边的朋友们！", 11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",         false, u"",                   ""},
    {"DateTimePicker1", TControlKind::DatePicker,   "Panel2",  {100, 100, 131, 24},  u"yyyy 年MM 月dd 日",                    13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   1,  TFrmMainHandler::DateTimePicker1Change, TControlAlign::None,  "",       false, false, false, "",         false, u"日期",                 ""},
    {"DateTimePicker2", TControlKind::TimePicker,   "Panel2",  {100, 227, 121, 24},  u"HH 时mm 分ss 秒",                      13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   4,  TFrmMainHandler::DateTimePicker2Change, TControlAlign::None,  "",       false, false, false, "",         false, u"时间",                 ""},
    {"StaticText1",     TControlKind::StaticText,   "Panel2",  {28, 102, 43, 20},    u"日期：",                               13,   true,  TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",         false, u"",                   "DateTimePicker1"},
    {"StaticText2",     TControlKind::StaticText,   "Panel2",  {28, 230, 43, 20},    u"时间：",                               13,   true,  TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",         false, u"",                   "DateTimePicker2"},
    {"StaticText5",     TControlKind::StaticText,   "Panel2",  {28, 139, 64, 20},    u"普通格式：",                           13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",         false, u"",                   "TxtDate1"},
    {"StaticText6",     TControlKind::StaticText,   "Panel2",  {28, 176, 64, 20},    u"银行格式：",                           13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",         false, u"",                   "TxtDate2"},
    {"TxtDate1",        TControlKind::Edit,         "Panel2",  {100, 137, 200, 24},  u"",                                     13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   2,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",         false, u"日期，普通格式",            ""},
    {"TxtDate2",        TControlKind::Edit,         "Panel2",  {100, 174, 200, 24},  u"",                                     13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   3,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",         false, u"日期，银行格式",            ""},
    {"Panel1",          TControlKind::Panel,        "Panel2",  {1, 1, 598, 73},      u"",                                     11,   false, TControlColour::Default, TControlColour::White,      TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::Top,   "",       false, false, true,  "",         false, u"标题",                 ""},
    {"StaticText4",     TControlKind::StaticText,   "Panel2",  {28, 304, 52, 20},    u"格式二：",                             13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",         false, u"",                   "TxtTime2"},
    {"TxtTime2",        TControlKind::Edit,         "Panel2",  {100, 301, 200, 24},  u"",                                     13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   6,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",         false, u"时间，格式二",             ""},
    {"TxtTime1",        TControlKind::Edit,         "Panel2",  {100, 264, 200, 24},  u"",                                     13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   5,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",         false, u"时间，格式一",             ""},
    {"StaticText7",     TControlKind::StaticText,   "Panel2",  {28, 267, 52, 20},    u"格式一：",                             13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",         false, u"",                   "TxtTime1"},
    {"StaticText8",     TControlKind::StaticText,   "Panel1",  {24, 16, 407, 41},    u"欢迎使用楠舟日期大写转换器",           32,   true,  TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, true,  "",         false, u"",                   ""},
    {"Image1",          TControlKind::Picture,      "Panel1",  {492, 1, 105, 71},    u"",                                     11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::Right, "banner", true,   false, true,  "",         false, u"日历",                 ""},
    {"BtnCopy1",        TControlKind::Button,       "Panel2",  {315, 137, 75, 25},   u"复制",                                 11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   7,  TFrmMainHandler::BtnCopy1Click,         TControlAlign::None,  "",       false, false, false, "TxtDate1", true,  u"复制普通格式日期",           ""},
    {"BtnCopy2",        TControlKind::Button,       "Panel2",  {315, 174, 75, 25},   u"复制",                                 11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   8,  TFrmMainHandler::BtnCopy2Click,         TControlAlign::None,  "",       false, false, false, "TxtDate2", true,  u"复制银行格式日期",           ""},
    {"BtnCopy3",        TControlKind::Button,       "Panel2",  {315, 262, 75, 25},   u"复制",                                 11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   9,  TFrmMainHandler::BtnCopy3Click,         TControlAlign::None,  "",       false, false, false, "TxtTime1", true,  u"复制格式一时间",            ""},
    {"BtnCopy4",        TControlKind::Button,       "Panel2",  {315, 302, 75, 25},   u"复制",                                 11,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   10, TFrmMainHandler::BtnCopy42Click,        TControlAlign::None,  "",       false, false, false, "TxtTime2", true,  u"复制格式二时间",            ""},
    {"StaticText10",    TControlKind::StaticText,   "Panel2",  {415, 304, 42, 20},   u"推荐：",                               13,   false, TControlColour::Default, TControlColour::Default,    TControlCursor::Default,   0,  TFrmMainHandler::None,                  TControlAlign::None,  "",       false, false, false, "",         false, u"",                   ""},
    {"TxtRmb",          TControlKind::StaticText,   "Panel2",  {450, 304, 124, 20},  u"楠舟人民币大写转换器",                 13,   false, TControlColour::Blue,    TControlColour::Default,    TControlCursor::HandPoint, 0,  TFrmMainHandler::TxtHomeClick,          TControlAlign::None,  "",       false, true,  false, "",         false, u"",                   ""},
    // clang-format on
};

/// The row called Name of a window's table; nullptr for a name it does not have.
constexpr const TControlLayout* LayoutFind(std::span<const TControlLayout> Table, std::string_view Name) {
  for (const TControlLayout& Control : Table)
    if (Control.Name == Name) return &Control;
  return nullptr;
}

/// The row called Name of a window's table; a name it does not have fails to
/// compile where the lookup is constant-evaluated.
consteval const TControlLayout& LayoutNamed(std::span<const TControlLayout> Table, std::string_view Name) {
  // The row itself, not LayoutFind's pointer: GCC's UndefinedBehaviorSanitizer
  // makes a pointer's test against null no constant expression.
  for (const TControlLayout& Control : Table)
    if (Control.Name == Name) return Control;
  throw "no such control";  // not a constant expression: the build stops here
}

/// The row of a window's table that takes focus at place Order (from 1); nullptr for none.
constexpr const TControlLayout* LayoutFocus(std::span<const TControlLayout> Table, int Order) {
  for (const TControlLayout& Control : Table)
    if (Control.TabOrder == Order && Order != 0) return &Control;
  return nullptr;
}

/// The layout of the control Name; a name the window does not have fails to compile
/// where the lookup is constant-evaluated (FrmMainLayout("…") in a constexpr context).
consteval const TControlLayout& FrmMainLayout(std::string_view Name) { return LayoutNamed(FrmMainControls, Name); }

/// The layout of the control Name; nullptr for a name the window does not have.
constexpr const TControlLayout* FrmMainFind(std::string_view Name) { return LayoutFind(FrmMainControls, Name); }

/// What a screen reader calls the control: its AccessibleName, else its
/// caption; a link whose caption is an address says what it is first
/// ("主页 https://…").
inline std::u16string FrmMainAccessibleName(const TControlLayout& Control) {
  if (Control.AccessibleName.empty()) return std::u16string(Control.Caption);
  std::u16string Name(Control.AccessibleName);
  if (Control.Link && !Control.Caption.empty()) Name.append(u" ").append(Control.Caption);
  return Name;
}

/// The control that takes focus at place Order (1 to FrmMainFocusCount); nullptr for none.
constexpr const TControlLayout* FrmMainFocusControl(int Order) { return LayoutFocus(FrmMainControls, Order); }

/// 0xRRGGBB of a fixed colour of the layout (ButtonFace and Default are the system's).
constexpr std::uint32_t ColourRgb(TControlColour Colour) {
  switch (Colour) {
    case TControlColour::Blue:
      return 0x0000FF;
    case TControlColour::White:
      return 0xFFFFFF;
    case TControlColour::ButtonFace:
    case TControlColour::Default:
      break;
  }
  return 0;
}

static_assert(std::size(FrmMainControls) == 25);
