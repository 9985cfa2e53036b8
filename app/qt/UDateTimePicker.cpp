#include "UDateTimePicker.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::int64_t MsecsPerDay = 86'400'000;
const std::int64_t DayZero = QDate(1899, 12, 30).toJulianDay();

}  // namespace

TDateTime DateTimeToTDateTime(const QDateTime& Value) {
  const auto Days = static_cast<double>(Value.date().toJulianDay() - DayZero);
  const double Fraction = static_cast<double>(Value.time().msecsSinceStartOfDay()) / MsecsPerDay;
  // Before day 0 the fraction still counts forward from midnight: 1899-12-29 06:00 is -1.25.
  return Days < 0 ? Days - Fraction : Days + Fraction;
}

QDateTime TDateTimeToDateTime(TDateTime Value) {
  if (!std::isfinite(Value) || std::fabs(Value) > 3.0e6) return {};  // far beyond 9999-12-31
  const double Days = std::trunc(Value);
  auto Msecs = static_cast<std::int64_t>(std::llround(std::fabs(Value - Days) * MsecsPerDay));
  auto Day = static_cast<std::int64_t>(Days);
  if (Msecs == MsecsPerDay) {  // half a millisecond before midnight is the next day's midnight
    Msecs = 0;
    Day += 1;
  }
  return QDateTime(QDate::fromJulianDay(DayZero + Day), QTime::fromMSecsSinceStartOfDay(static_cast<int>(Msecs)),
                   Qt::UTC);
}

TDateTime Now() { return DateTimeToTDateTime(QDateTime::currentDateTime()); }

template <class TBase>
TPicker<TBase>::TPicker(QWidget* Parent) : TBase(Parent) {
  this->setTimeSpec(Qt::UTC);
  // The pickers' range, which the drop-down calendar takes too; set again in
  // UTC terms, which the change of zone above shifted.
  const TPickerFields& First = PickerFirstDay;
  const TPickerFields& Last = PickerLastDay;
  this->setDateTimeRange(QDateTime(QDate(First.Year, First.Month, First.Day), QTime(0, 0), Qt::UTC),
                         QDateTime(QDate(Last.Year, Last.Month, Last.Day), QTime(23, 59, 59, 999), Qt::UTC));
  this->setWrapping(true);
  this->setFocusPolicy(Qt::StrongFocus);       // the wheel gives no focus
  this->lineEdit()->installEventFilter(this);  // clicks into the parts
}

template <class TBase>
TPickerTyping& TPicker<TBase>::Typing() {
  const std::u16string Format = this->displayFormat().toStdU16String();
  if (!FTyping || Format != FTypingFormat) {
    FTyping.emplace(Format);
    FTypingFormat = Format;
  }
  return *FTyping;
}

template <class TBase>
bool TPicker<TBase>::Type(char16_t Key) {
  TPickerTyping& Parts = Typing();
  if (Parts.PartCount() == 0) return false;
  // A click or the arrows may have moved to another part since the last key.
  if (this->currentSectionIndex() >= 0 && this->currentSectionIndex() != Parts.Selected())
    Parts.Select(this->currentSectionIndex());
  if (TPickerTyping::IsDigit(Key) || Key == u'\b') {
    ChangeFields([&](TPickerFields& Value) { return Key == u'\b' ? Parts.Backspace(Value) : Parts.Digit(Key, Value); });
  } else if (Parts.IsSeparator(Key)) {
    Parts.Next();
  } else {
    return false;
  }
  SelectPart(Parts.Selected());
  return true;
}

template <class TBase>
template <class TChange>
void TPicker<TBase>::ChangeFields(TChange Change) {
  const QDateTime Old = this->dateTime();
  TPickerFields Value{Old.date().year(), Old.date().month(),  Old.date().day(),
                      Old.time().hour(), Old.time().minute(), Old.time().second()};
  if (Change(Value))  // the change signal runs the handler
    this->setDateTime(QDateTime(QDate(Value.Year, Value.Month, Value.Day),
                                QTime(Value.Hour, Value.Minute, Value.Second, Old.time().msec()), Qt::UTC));
}

template <class TBase>
void TPicker<TBase>::stepBy(int Steps) {
  TPickerTyping& Parts = Typing();
  if (Parts.PartCount() == 0 || this->currentSectionIndex() < 0) {
    TBase::stepBy(Steps);
    return;
  }
  Parts.Select(this->currentSectionIndex());
  ChangeFields([&](TPickerFields& Value) { return Parts.Step(Steps, Value); });
  SelectPart(Parts.Selected());
}

template <class TBase>
void TPicker<TBase>::WatchCalendar() {
  if (FCalendarWatched || !this->calendarPopup() || this->calendarWidget() == nullptr) return;
  // F4 and Alt+Down reach the open calendar, not the picker: its widgets are watched.
  QWidget* Calendar = this->calendarWidget();
  Calendar->installEventFilter(this);
  for (QWidget* Part : Calendar->findChildren<QWidget*>()) Part->installEventFilter(this);
  FCalendarWatched = true;
}

template <class TBase>
void TPicker<TBase>::DropDown() {
  WatchCalendar();
  if (!this->calendarPopup() || this->isReadOnly()) return;
  // Qt opens the calendar on a press on the arrow of the picker's combo-box
  // look and offers no call for it; the press is given where that arrow is.
  QStyleOptionComboBox Option;
  Option.initFrom(this);
  Option.editable = true;
  Option.subControls = QStyle::SC_All;
  const QRect Arrow = this->style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxArrow, this);
  const QPointF At = Arrow.center();
  QMouseEvent Press(QEvent::MouseButtonPress, At, this->mapToGlobal(At), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(this, &Press);
}

template <class TBase>
void TPicker<TBase>::SelectPart(int Index) {
  this->setCurrentSectionIndex(Index);
  this->setSelectedSection(this->sectionAt(Index));
}

template <class TBase>
void TPicker<TBase>::keyPressEvent(QKeyEvent* Event) {
  const Qt::KeyboardModifiers Modifiers = Event->modifiers() & ~Qt::KeypadModifier;
  const int Key = Event->key();
  if (this->calendarPopup() &&
      ((Key == Qt::Key_F4 && Modifiers == Qt::NoModifier) || (Key == Qt::Key_Down && Modifiers == Qt::AltModifier))) {
    DropDown();
    Event->accept();
    return;
  }
  if (Key == Qt::Key_Backspace && Modifiers == Qt::NoModifier) {  // the last digit typed taken back
    Type(u'\b');
    Event->accept();
    return;
  }
  if ((Key == Qt::Key_PageUp || Key == Qt::Key_PageDown || Key == Qt::Key_Home || Key == Qt::Key_End) &&
      Modifiers == Qt::NoModifier) {
    Event->accept();  // no step of ten, no jump to a part's end: only Up and Down step a part
    return;
  }
  if ((Key == Qt::Key_Left || Key == Qt::Key_Right) && Modifiers == Qt::NoModifier && this->sectionCount() > 0) {
    TPickerTyping& Parts = Typing();
    Parts.Select(std::max(this->currentSectionIndex(), 0));
    if (Key == Qt::Key_Right)
      Parts.Next();
    else
      Parts.Previous();
    SelectPart(Parts.Selected());
    Event->accept();
    return;
  }
  // Digits and separators, typed (not with Ctrl or Alt): the Windows way, not Qt's.
  const QString Text = Event->text();
  if (Text.size() == 1 && (Modifiers & ~Qt::ShiftModifier) == Qt::NoModifier && Type(Text.at(0).unicode())) {
    Event->accept();
    return;
  }
  if (Text.size() == 1 && Text.at(0).isPrint() && (Modifiers & ~Qt::ShiftModifier) == Qt::NoModifier) {
    Event->accept();  // no other character types into a picker, nor stops the digits typed so far
    return;
  }
  Typing().Forget();  // the arrows, Home, End: the next digit begins the part anew
  TBase::keyPressEvent(Event);
}

template <class TBase>
bool TPicker<TBase>::event(QEvent* Event) {
  // The spin box hands an input method's text to its line edit before any
  // handler of ours would see it.
  if (Event->type() == QEvent::InputMethod) {
    inputMethodEvent(static_cast<QInputMethodEvent*>(Event));
    return true;
  }
  return TBase::event(Event);
}

template <class TBase>
void TPicker<TBase>::inputMethodEvent(QInputMethodEvent* Event) {
  // An input method hands its text over committed, not as keys: a full-width
  // ２０１２／１／５, or 年 chosen from its list. Each character types as its
  // key would; the editor's own text never sees it. Its Backspace comes as
  // characters before the cursor that the commit replaces: each takes back
  // a digit, as the key does.
  for (int Back = std::min(-Event->replacementStart(), Event->replacementLength()); Back > 0; --Back) Type(u'\b');
  for (const QChar C : Event->commitString()) Type(C.unicode());  // any other character does nothing
  Event->accept();
}

template <class TBase>
void TPicker<TBase>::focusInEvent(QFocusEvent* Event) {
  // The focus comes back by Tab and Shift+Tab to the part it left (Qt's
  // editor would take the first or the last part). Any other way (a click,
  // the window made active again) the part is the one the cursor is in: a
  // click can land in a part before the window's activation reaches it.
  const int Part = Typing().Selected();
  TBase::focusInEvent(Event);
  const Qt::FocusReason Reason = Event->reason();
  if (this->sectionCount() > 0 && (Reason == Qt::TabFocusReason || Reason == Qt::BacktabFocusReason)) SelectPart(Part);
}

template <class TBase>
void TPicker<TBase>::focusOutEvent(QFocusEvent* Event) {
  Typing().Forget();
  TBase::focusOutEvent(Event);
}

template <class TBase>
void TPicker<TBase>::mousePressEvent(QMouseEvent* Event) {
  Typing().Forget();  // the up-down arrows, the calendar's button
  TBase::mousePressEvent(Event);
  WatchCalendar();
}

template <class TBase>
void TPicker<TBase>::wheelEvent(QWheelEvent* Event) {
  if (!this->hasFocus()) {  // over a picker the user is not in: the window's, not the picker's
    Event->ignore();
    return;
  }
  Typing().Forget();
  TBase::wheelEvent(Event);
}

template <class TBase>
bool TPicker<TBase>::eventFilter(QObject* Watched, QEvent* Event) {
  // F4 or Alt+Down on the open calendar closes it again, as on Windows; the
  // value stays as it was.
  if (FCalendarWatched && Event->type() == QEvent::KeyPress && Watched != this->lineEdit()) {
    const auto* Key = static_cast<QKeyEvent*>(Event);
    const Qt::KeyboardModifiers Modifiers = Key->modifiers() & ~Qt::KeypadModifier;
    if ((Key->key() == Qt::Key_F4 && Modifiers == Qt::NoModifier) ||
        (Key->key() == Qt::Key_Down && Modifiers == Qt::AltModifier)) {
      static_cast<QWidget*>(this->calendarWidget())->window()->close();
      return true;
    }
  }
  // The press has put the cursor into a part; on the release that part is
  // selected whole (the line edit's own release handling keeps a selection).
  if (Watched == this->lineEdit() && Event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton && this->currentSectionIndex() >= 0) {
    Typing().Select(this->currentSectionIndex());  // digits then begin the part anew
    SelectPart(this->currentSectionIndex());
  }
  return TBase::eventFilter(Watched, Event);
}

template class TPicker<QDateEdit>;
template class TPicker<QDateTimeEdit>;
