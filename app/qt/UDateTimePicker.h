#pragma once
// The window's two pickers on Qt's date-time editors. Both hold a full date and
// time of day, read and written as TDateTime like the old toolkit's
// TDateTimePicker.DateTime, and behave as its pickers did:
// - a value set from code (SetDateTime) raises no change signal; only the
//   user's changes do (typing, the arrows, the wheel, the drop-down calendar);
// - Tab leaves the picker for the next control, as on every other control,
//   instead of stepping through the year, month and day parts;
// - keys are taken as the Windows picker takes them (TPickerTyping, shared
//   with the Win32 window): digits build the selected part's number and the
//   picker stays on that part, Backspace takes back the last one typed (also
//   from an input method); Right, a separator (/ - . : space 年 月 日 时
//   分 秒) or a click moves on, Left back; Right on the last part and Left on
//   the first stay; a day the month lacks becomes the nearest one it has;
//   each part is shown selected whole, and the focus comes back to the part
//   it left; a full-width ２ or ／ from a Chinese
//   input method is the digit or separator it stands for, and what an input
//   method commits types as its keys would (the text it is still composing
//   types nothing);
// - the mouse wheel steps a part only while the picker has the keyboard
//   focus, and does not give it the focus;
// - F4 and Alt+Down open the date picker's drop-down calendar (Alt+Down
//   does not lower the day), and close it again when it is open;
// - the arrows wrap within a part (day 31 -> 1, second 59 -> 0); a date
//   outside PickerFirstDay..PickerLastDay is never held, nor chosen in the
//   calendar;
// - the value is a plain wall-clock date and time, as TDateTime is: the editor
//   keeps it in UTC terms, so no daylight-saving gap or zone shifts it.

#include <QDateEdit>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QSignalBlocker>
#include <optional>
#include <string>

#include "SysTypes.h"
#include "UPickerTyping.h"

/// A date and time as its fields read -> TDateTime (days since 1899-12-30, the
/// time of day as the fraction). Value's time zone is not consulted.
TDateTime DateTimeToTDateTime(const QDateTime& Value);
/// TDateTime -> the same wall-clock date and time, to the millisecond, held in
/// UTC terms; invalid for NaN, infinity and values far outside the calendar.
QDateTime TDateTimeToDateTime(TDateTime Value);
/// The current local date and time.
TDateTime Now();

template <class TBase>
class TPicker : public TBase {
 public:
  explicit TPicker(QWidget* Parent);

  /// The value as TDateTime: its calendar date and its time of day.
  TDateTime DateTime() const { return DateTimeToTDateTime(this->dateTime()); }

  /// Sets the value; raises no change signal.
  void SetDateTime(TDateTime Value) {
    const QSignalBlocker Quiet(this);
    this->setDateTime(TDateTimeToDateTime(Value));
  }

  /// Opens the drop-down calendar, as a click on the picker's arrow does;
  /// nothing for a picker without one.
  void DropDown();

  /// The arrow keys, the wheel and the up-down arrows: the part stepped by the
  /// shared rules, not by Qt's own (which wraps the year round the range).
  void stepBy(int Steps) override;

 protected:
  bool focusNextPrevChild(bool Next) override { return QWidget::focusNextPrevChild(Next); }
  void keyPressEvent(QKeyEvent* Event) override;
  bool event(QEvent* Event) override;
  void inputMethodEvent(QInputMethodEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void SelectPart(int Index);
  /// The typing of this picker's display format (made again when it changes).
  TPickerTyping& Typing();
  /// A digit or a separator typed: true when the picker took it.
  bool Type(char16_t Key);
  /// The value changed by Change (the typing's, on fields) where it changes it.
  template <class TChange>
  void ChangeFields(TChange Change);
  /// The drop-down calendar's widgets, watched for F4 and Alt+Down once it exists.
  void WatchCalendar();
  bool FCalendarWatched = false;

  std::optional<TPickerTyping> FTyping;
  std::u16string FTypingFormat;
};

extern template class TPicker<QDateEdit>;
extern template class TPicker<QDateTimeEdit>;

/// DateTimePicker1: a date picker with a drop-down month calendar.
using TDatePicker = TPicker<QDateEdit>;
/// DateTimePicker2: a time picker with up-down arrows (the date stays in the value).
using TTimePicker = TPicker<QDateTimeEdit>;
