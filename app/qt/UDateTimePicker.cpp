#include "UDateTimePicker.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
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
  // The month calendar's own range, from the first Gregorian day in Britain
  // on; set again in UTC terms, which the change of zone above shifted.
  this->setDateTimeRange(QDateTime(QDate(1752, 9, 14), QTime(0, 0), Qt::UTC),
                         QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
  this->setWrapping(true);
  this->lineEdit()->installEventFilter(this);  // clicks into the parts
}

template <class TBase>
void TPicker<TBase>::DropDown() {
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
  if ((Key == Qt::Key_Left || Key == Qt::Key_Right) && Modifiers == Qt::NoModifier && this->sectionCount() > 0) {
    const int Count = this->sectionCount();
    const int Step = Key == Qt::Key_Right ? 1 : Count - 1;
    SelectPart((std::max(this->currentSectionIndex(), 0) + Step) % Count);
    Event->accept();
    return;
  }
  TBase::keyPressEvent(Event);
}

template <class TBase>
bool TPicker<TBase>::eventFilter(QObject* Watched, QEvent* Event) {
  // The press has put the cursor into a part; on the release that part is
  // selected whole (the line edit's own release handling keeps a selection).
  if (Watched == this->lineEdit() && Event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton && this->currentSectionIndex() >= 0)
    SelectPart(this->currentSectionIndex());
  return TBase::eventFilter(Watched, Event);
}

template class TPicker<QDateEdit>;
template class TPicker<QDateTimeEdit>;
