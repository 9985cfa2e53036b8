/*
 * Converts between SYSTEMTIME and a signed day count whose fraction is the time of day, and quotes
 * display formats for the picker. The two conversions mirror each other: both count from
 * 1899-12-30 and treat the fraction as a magnitude, so a change to the sign handling in one needs
 * the same in the other.
 */
#include "UPickerValues.h"

#include <chrono>
#include <cmath>

TDateTime Now() {
  SYSTEMTIME Value;
  GetLocalTime(&Value);
  return SystemTimeToDateTime(Value);
}

TDateTime SystemTimeToDateTime(const SYSTEMTIME& Value) {
  using namespace std::chrono;
  const sys_days Day = year{Value.wYear} / month{Value.wMonth} / day{Value.wDay};
  const auto Days = static_cast<double>((Day - sys_days{year{1899} / December / 30}).count());
  const double Milliseconds =
      ((Value.wHour * 60.0 + Value.wMinute) * 60.0 + Value.wSecond) * 1000.0 + Value.wMilliseconds;
  // Day -1 at 18:00 becomes -1.75, not -0.25, which would truncate to day 0.
  return Days < 0 ? Days - Milliseconds / 86400000.0 : Days + Milliseconds / 86400000.0;
}

SYSTEMTIME DateTimeToSystemTime(TDateTime Value) {
  using namespace std::chrono;
  // Truncating toward zero keeps the day: -1.75 gives day -1 and 18:00, where floor would give -2.
  auto Days = static_cast<long long>(std::trunc(Value));
  auto Milliseconds = std::llround(std::abs(Value - static_cast<double>(Days)) * 86400000.0);
  if (Milliseconds >= 86400000) {  // rounded up into the next day, away from day 0
    Milliseconds -= 86400000;
    Days += Value < 0 ? -1 : 1;
  }
  const year_month_day Date{sys_days{year{1899} / December / 30} + days{Days}};
  const weekday Weekday{sys_days{Date}};
  SYSTEMTIME Time{};
  Time.wYear = static_cast<WORD>(static_cast<int>(Date.year()));
  Time.wMonth = static_cast<WORD>(static_cast<unsigned>(Date.month()));
  Time.wDayOfWeek = static_cast<WORD>(Weekday.c_encoding());
  Time.wDay = static_cast<WORD>(static_cast<unsigned>(Date.day()));
  Time.wHour = static_cast<WORD>(Milliseconds / 3600000);
  Time.wMinute = static_cast<WORD>(Milliseconds / 60000 % 60);
  Time.wSecond = static_cast<WORD>(Milliseconds / 1000 % 60);
  Time.wMilliseconds = static_cast<WORD>(Milliseconds % 1000);
  return Time;
}

std::wstring PickerFormat(std::u16string_view LayoutFormat) {
  constexpr std::u16string_view Letters = u"dghHmMsty";
  std::wstring Format;
  bool Quoted = false;
  for (const char16_t C : LayoutFormat) {
    const bool Literal = Letters.find(C) == std::u16string_view::npos;
    // A quote goes in only where letters and other text meet: "yyyy 年MM" gives "yyyy' 年'MM".
    if (Literal != Quoted) {
      Format += L'\'';
      Quoted = Literal;
    }
    if (C == u'\'') Format += L'\'';  // a quote in the text stands doubled
    Format += static_cast<wchar_t>(C);
  }
  // Closes the quote when the format ends in text.
  if (Quoted) Format += L'\'';
  return Format;
}
