#pragma once
// TFrmMain, the program's one window on the Win32 API: a thin view. Its
// controls are the system's own, made from the window's layout table
// (UFrmMainLayout.h): panels of our own, STATIC texts and pictures, read-only
// EDIT fields, BUTTONs and two SysDateTimePick32 pickers. Every event goes to
// the window's logic (TFrmMainLogic, UFrmMainLogic.h) with the handler the
// control's row names, and the logic reaches the controls through the view's
// operations below. It owns its window, its controls and their fonts and
// bitmaps, and nothing else: between events all it knows is the two picker
// values, the parts its pickers have selected and the four field texts.
//
// The pickers take typed keys by the typing rules every front end shares
// (TPickerTyping), not by the system picker's own: their procedure is
// subclassed, and digits, separators, Left, Right and clicks into the parts
// go to the rules; the picker's value and selected part follow them.
//
// The texts are drawn in the layout's face where it has every character of
// them (as on a Chinese-language Windows), else in a Chinese face of the
// system that has them, at the same sizes and weights: on a Western Windows
// the layout's face has no Chinese glyphs.
//
// A field keeps its place and size whatever it shows: a text too wide for it
// at the layout's font is shown in the same face a pixel smaller, and smaller
// again, until it fits (the fonts shared with the other controls, by height).
//
// Sizes follow the window's dots per inch (sizes x dpi / 96), also when the
// window moves to a monitor of another text size.

#include "SysTypes.h"
#include "UFrmMainLayout.h"
#include "UFrmMainLogic.h"
#include "UPickerTyping.h"

#include <windows.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TFrmMain : private TFrmMainView {
 public:
  /// Creates the window with all its controls, centred on the screen and still
  /// hidden, then runs FormCreate, so all four fields are filled before the
  /// window is first shown; the two pictures are decoded by a message the
  /// window posts itself, once the message loop runs (after the window is
  /// shown). Throws std::runtime_error when Windows refuses it.
  TFrmMain();
  ~TFrmMain();
  TFrmMain(const TFrmMain&) = delete;
  TFrmMain& operator=(const TFrmMain&) = delete;

  HWND Handle() const { return FHandle; }
  /// The control of the layout called Name; nullptr for a name it lacks.
  HWND Control(std::string_view Name) const;

  /// The keyboard as in a dialog: Tab and Shift+Tab through the focus order,
  /// Enter or Space on a focused button clicks it, F4 or Alt+Down on the date
  /// picker drops its calendar down. True when Msg was handled
  /// (the message loop then neither translates nor dispatches it).
  bool PreTranslateMessage(MSG& Msg);

 private:
  static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
  LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam);
  void CreateControls();          // in their places, with their fonts; the pictures follow
  void ReleaseWindow() noexcept;  // the window, its fonts, pictures and brush
  void ApplyLayout();             // places and fonts at the window's dpi; the pictures follow
  void LoadPictures();            // the pictures at the window's dpi
  // The place of a control at the window's dpi, a static text widened to its caption in Font.
  RECT ControlPlace(const TControlLayout& Layout, HFONT Font, HDC Measure) const;
  static void SetControlFont(const TControlLayout& Layout, HWND Window, HFONT Font);
  // A field's text, shown whole from its first character: in the field's
  // layout font, or a pixel smaller and smaller again until it fits.
  void SetNarrowText(HWND Field, const std::string& Text);
  void FitField(HWND Field);
  int Scale(int Pixels) const { return MulDiv(Pixels, FDpi, 96); }
  HFONT LayoutFont(int PixelHeight, bool Bold);
  void ToggleCalendar();
  RECT CalendarButton(HWND Picker) const;  // the date picker's drop-down button, in its client area
  const TControlLayout* LayoutOf(HWND Window) const;

  // The pickers take typed keys by the typing rules every front end shares
  // (TPickerTyping), not by the system picker's own: digits, separators,
  // Left, Right and clicks into the parts go to the rules, the picker's value
  // and selected part then follow them; the arrows Up and Down, the calendar
  // and the rest stay the system picker's.
  struct TPickerKeys {
    HWND Window = nullptr;
    TPickerTyping Typing;
  };
  static LRESULT CALLBACK PickerProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Picker,
                                     DWORD_PTR Form);
  LRESULT PickerMessage(TPickerKeys& Picker, UINT Message, WPARAM WParam, LPARAM LParam);
  void TypeDigit(TPickerKeys& Picker, char16_t Digit);
  // The system picker shows the part the rules have selected.
  void ShowPart(const TPickerKeys& Picker);
  // Where each part of a picker is shown, left to right ends in its client area.
  std::vector<std::pair<int, int>> PartSpans(const TPickerKeys& Picker) const;
  TPickerKeys* PickerKeys(HWND Window);

  // The view the window's logic works through.
  TDateTime PickerValue(const TControlLayout& Picker) const override;
  void SetPickerValue(const TControlLayout& Picker, TDateTime Value) override;
  std::string FieldText(const TControlLayout& Field) const override;
  void SetFieldText(const TControlLayout& Field, const std::string& Text) override;
  void CopyToClipboard(const std::string& Text) override;
  void ShowCopiedBox() override;
  void ShowErrorBox(std::u16string_view Text) override;
  void RestoreDefaultCursor() override;
  void OpenUrl(const std::string& Address) override;
  TDateTime Now() const override;

  HWND FHandle = nullptr;
  int FDpi = 96;
  bool FSettingPickers = false;                              // values set from code raise no change handler
  HWND FFocus = nullptr;                                     // the control that had the focus when the window was left
  std::vector<TPickerKeys> FPickers;                         // the date's, the time's
  bool FDriving = false;                                     // keys and clicks of our own to a system picker
  HWND FTypedInto = nullptr;                                 // the picker that tells of a value typed
  std::array<HWND, std::size(FrmMainControls)> FControls{};  // in the order of the layout
  std::wstring FFace;                                        // the face of every font of the window
  std::map<std::pair<int, bool>, HFONT> FFonts;              // by pixel height and weight
  HBITMAP FHouse = nullptr, FBanner = nullptr;
  HBRUSH FWhite = nullptr, FWindow = nullptr;
  HICON FIcon = nullptr, FSmallIcon = nullptr;  // shared (LR_SHARED): the window class keeps them

  TFrmMainLogic FLogic{*this};
};

/// The current local date and time, from the system clock.
TDateTime Now();
/// The date and time a picker holds -> TDateTime (days since 1899-12-30, the
/// time of day as the fraction; before day 0 the fraction counts back from
/// the day, so that the whole days still name the calendar date).
TDateTime SystemTimeToDateTime(const SYSTEMTIME& Value);
/// TDateTime -> the date and time a picker takes, to the millisecond.
SYSTEMTIME DateTimeToSystemTime(TDateTime Value);
/// A display format of the layout ("yyyy 年MM 月dd 日") in the picker's own
/// syntax, where every text but the date and time letters stands in quotes.
std::wstring PickerFormat(std::u16string_view LayoutFormat);
