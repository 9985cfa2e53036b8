#include "UDateTimePicker.h"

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
  return QDateTime(QDate::fromJulianDay(DayZero + Day),
                   QTime::fromMSecsSinceStartOfDay(static_cast<int>(Msecs)), Qt::UTC);
}

TDateTime Now() { return DateTimeToTDateTime(QDateTime::currentDateTime()); }
