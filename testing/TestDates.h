#pragma once
// TDateTime values for tests, counted through std::chrono independently of the
// converter's own decoding: day 0 is 1899-12-30, the fraction the time of day.

#include "SysTypes.h"

#include <chrono>
#include <string>

/// The TDateTime of a calendar date at Hours into the day.
inline TDateTime DateTimeOf(int Year, unsigned Month, unsigned Day, double Hours = 0) {
  using namespace std::chrono;
  const auto Days = sys_days{year{Year} / month{Month} / day{Day}} - sys_days{1899y / December / 30d};
  return static_cast<double>(Days.count()) + Hours / 24.0;
}

/// The TDateTime of a "yyyy-mm-dd" text at midnight.
inline TDateTime DateTimeOfIso(const std::string& Iso) {
  return DateTimeOf(std::stoi(Iso.substr(0, 4)), static_cast<unsigned>(std::stoi(Iso.substr(5, 2))),
                    static_cast<unsigned>(std::stoi(Iso.substr(8, 2))));
}
