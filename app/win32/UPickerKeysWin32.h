#pragma once
// TPickerKeysWin32: the keys of a window's system date and time pickers
// (SysDateTimePick32). They take typed keys by the typing rules every front
// end shares (TPickerTyping), not by the system picker's own: each picker's
// procedure is subclassed, and digits, separators, Left, Right and clicks into
// the parts go to the rules, and Backspace; the picker's value and selected
// part then follow them, within the pickers' range (PickerFirstDay to
// PickerLastDay, its drop-down calendar's too). The arrows Up and Down, the calendar and the rest stay the system
// picker's. A value typed reaches the picker's parent as the picker's own
// change notification (DTN_DATETIMECHANGE).

#include "UFrmMainLayout.h"
#include "UPickerTyping.h"

#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

class TPickerKeysWin32 {
 public:
  /// Dpi gives the window's dots per inch at each call.
  explicit TPickerKeysWin32(std::function<int()> Dpi) : FDpi(std::move(Dpi)) {}
  TPickerKeysWin32(const TPickerKeysWin32&) = delete;
  TPickerKeysWin32& operator=(const TPickerKeysWin32&) = delete;

  /// Takes the keys of Picker, made from Layout (its Caption the display
  /// format); both outlive the set, or the picker is destroyed first.
  void Add(HWND Picker, const TControlLayout& Layout);
  /// Sets Picker's value from code: Setting() holds while the picker tells of it.
  void SetValue(HWND Picker, const SYSTEMTIME& Value);
  /// Whether the change a picker tells of now was set from code (SetValue),
  /// so that no change handler is to run for it.
  bool Setting() const { return FSetting; }
  /// A picker told of a change: one made another way than by digits (the
  /// arrows, the calendar) makes the next digit begin the part anew.
  void Changed(HWND Picker);
  /// Drops the date picker's calendar down, or closes it.
  void ToggleCalendar(HWND DatePicker);

 private:
  struct TPicker {
    HWND Window = nullptr;
    const TControlLayout* Layout = nullptr;
    TPickerTyping Typing;
  };
  static LRESULT CALLBACK PickerProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Picker,
                                     DWORD_PTR Keys);
  LRESULT PickerMessage(TPicker& Picker, UINT Message, WPARAM WParam, LPARAM LParam);
  /// A key the rules take (a digit, Backspace, Up or Down): Change makes it
  /// on the picker's value, which is then set and told to the window.
  void ChangeValue(TPicker& Picker, const std::function<bool(TPickerFields&)>& Change);
  // The system picker shows the part the rules have selected.
  void ShowPart(const TPicker& Picker);
  // Where each part of a picker is shown, left to right ends in its client area.
  std::vector<std::pair<int, int>> PartSpans(const TPicker& Picker) const;
  RECT CalendarButton(HWND Picker) const;  // the date picker's drop-down button, in its client area

  std::function<int()> FDpi;
  std::vector<TPicker> FPickers;
  bool FSetting = false;      // values set from code raise no change handler
  bool FDriving = false;      // keys and clicks of our own to a system picker
  HWND FTypedInto = nullptr;  // the picker that tells of a value typed
};
