/*
 * Reads whole numbers, amounts, dates and times from strict ASCII forms and prints them back in
 * the same forms. A reader returns nothing on success, or an error holding a byte offset and a
 * message. For numbers, dates and times the character checks come before the range or calendar
 * checks, so a misplaced character is reported even when a value is also out of range. Amounts are
 * parsed by TextToCurrency, whose faults are only reworded here. The last two methods turn dates
 * and times into TDateTime values counted from 1899-12-30.
 */
#include "UCnFigures.h"

#include "SysUtils.h"
#include "UCnRules.h"

#include <limits>

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

/// Days from 1970-01-01 to the proleptic Gregorian Y-M-D (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t Y, unsigned M, unsigned D) {
  Y -= M <= 2;
  // Division truncates toward zero, so negative years are shifted to round down: Y = -1 gives era
  // -1 and year 399 of it, where a plain -1 / 400 would give era 0 and a negative year for the
  // unsigned cast.
  const std::int64_t Era = (Y >= 0 ? Y : Y - 399) / 400;
  const auto YearOfEra = static_cast<unsigned>(Y - Era * 400);
  const unsigned DayOfYear = (153 * (M > 2 ? M - 3 : M + 9) + 2) / 5 + D - 1;
  const unsigned DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
  return Era * 146097 + static_cast<std::int64_t>(DayOfEra) - 719468;
}

/// Reads exactly Count digits at Text[At...] into Value; the offset of the first non-digit otherwise.
std::optional<std::size_t> FixedDigits(std::string_view Text, std::size_t At, std::size_t Count, int& Value) {
  Value = 0;
  for (std::size_t I = At; I < At + Count; ++I) {
    // The end of the text counts as a non-digit, so the offset returned may equal Text.size();
    // CharError then reports a text cut short instead of naming a character.
    if (I >= Text.size() || !IsDigit(Text[I])) return I;
    Value = Value * 10 + (Text[I] - '0');
  }
  return std::nullopt;
}

TCnFigureError CharError(std::size_t Offset, std::string_view Text, const char* Form) {
  if (Offset >= Text.size()) return {Text.size(), Form, false};  // cut short: the message is the form
  return {Offset, Form, true};
}

constexpr const char* kNumberForm = "a whole number is digits with an optional '-', like 2012 or -5";
constexpr const char* kAmountForm = "an amount is digits with an optional '-' and up to four decimals, like 1234.56";
constexpr const char* kDateForm = "a date is written YYYY-MM-DD, like 2012-10-28";
constexpr const char* kTimeForm = "a time is written HH:MM:SS or HH:MM, like 12:30:45";

}  // namespace

std::optional<TCnFigureError> TCnFigures::ReadNumber(std::string_view Text, std::int64_t& Value) {
  if (Text.empty()) return TCnFigureError{0, "empty value", false};
  const bool Negative = Text[0] == '-';
  std::size_t I = Negative ? 1 : 0;
  if (I == Text.size()) return CharError(I, Text, kNumberForm);
  std::uint64_t Magnitude = 0;
  constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  bool TooBig = false;
  for (; I < Text.size(); ++I) {
    if (!IsDigit(Text[I])) return CharError(I, Text, kNumberForm);
    const auto Digit = static_cast<std::uint64_t>(Text[I] - '0');
    // Tests before multiplying, against 2^63 and not 2^63 - 1, so that the magnitude of the lowest
    // value gets through: after 922337203685477580 a digit 8 passes and a 9 sets TooBig. Magnitude
    // then stays put and cannot wrap.
    if (Magnitude > (kLimit + 1 - Digit) / 10) TooBig = true;  // keeps checking the characters
    if (!TooBig) Magnitude = Magnitude * 10 + Digit;
  }
  // Only a negative number may use the extra 2^63 that the loop lets through.
  if (TooBig || Magnitude > kLimit + (Negative ? 1 : 0))
    return TCnFigureError{0, "out of range: a whole number lies between -9223372036854775808 and 9223372036854775807",
                          false};
  // Negates while unsigned, because 2^63 has no positive std::int64_t to negate.
  Value = Negative ? static_cast<std::int64_t>(0 - Magnitude) : static_cast<std::int64_t>(Magnitude);
  return std::nullopt;
}

std::optional<TCnFigureError> TCnFigures::ReadAmount(std::string_view Text, Currency& Value) {
  // The figures every reader of amounts takes, in the tool's words.
  const auto Error = TextToCurrency(Text, Value);
  if (!Error) return std::nullopt;
  switch (Error->Fault) {
    case TCurrencyTextFault::Empty:
      return TCnFigureError{0, "empty value", false};
    case TCurrencyTextFault::NoDecimal:
      return TCnFigureError{Error->Offset, "no digit after the decimal point", false};
    case TCurrencyTextFault::TooManyDecimals:
      return TCnFigureError{Error->Offset, "more than four decimal places", false};
    case TCurrencyTextFault::OutOfRange:
      return TCnFigureError{0, "out of range: an amount lies between -922337203685477.5808 and 922337203685477.5807",
                            false};
    case TCurrencyTextFault::NotAFigure:
      break;
  }
  return CharError(Error->Offset, Text, kAmountForm);
}

std::optional<TCnFigureError> TCnFigures::ReadDate(std::string_view Text, TCnDate& Value) {
  if (Text.empty()) return TCnFigureError{0, "empty value", false};
  int Year = 0, Month = 0, Day = 0;
  if (auto Bad = FixedDigits(Text, 0, 4, Year)) return CharError(*Bad, Text, kDateForm);
  // The length test comes first so that Text[4] is read only when it exists; 2012 alone is
  // reported as cut short at offset 4.
  if (Text.size() <= 4 || Text[4] != '-') return CharError(4, Text, kDateForm);
  if (auto Bad = FixedDigits(Text, 5, 2, Month)) return CharError(*Bad, Text, kDateForm);
  if (Text.size() <= 7 || Text[7] != '-') return CharError(7, Text, kDateForm);
  if (auto Bad = FixedDigits(Text, 8, 2, Day)) return CharError(*Bad, Text, kDateForm);
  if (Text.size() > 10) return CharError(10, Text, kDateForm);
  // Has to precede the year and month tests, which would refuse 0000-00-00.
  if (Year == 0 && Month == 0 && Day == 0) {
    Value = {};
    return std::nullopt;
  }
  if (Year == 0) return TCnFigureError{0, "there is no year 0 (0000-00-00 stands for 零年零月零日)", false};
  if (Month < 1 || Month > 12) return TCnFigureError{5, "there is no such month", false};
  if (Day < 1 || Day > cnrules::DaysInMonth(Year, Month))
    return TCnFigureError{8, "there is no such day in that month", false};
  Value = {Year, Month, Day};
  return std::nullopt;
}

std::optional<TCnFigureError> TCnFigures::ReadTime(std::string_view Text, TCnTimeOfDay& Value) {
  if (Text.empty()) return TCnFigureError{0, "empty value", false};
  int Hour = 0, Minute = 0, Second = 0;
  if (auto Bad = FixedDigits(Text, 0, 2, Hour)) return CharError(*Bad, Text, kTimeForm);
  if (Text.size() <= 2 || Text[2] != ':') return CharError(2, Text, kTimeForm);
  if (auto Bad = FixedDigits(Text, 3, 2, Minute)) return CharError(*Bad, Text, kTimeForm);
  // Five characters have been checked by now, so a longer text must go on with ':SS'; "12:30:" is
  // cut short at offset 6.
  const bool WithSeconds = Text.size() > 5;
  if (WithSeconds) {
    if (Text[5] != ':') return CharError(5, Text, kTimeForm);
    if (auto Bad = FixedDigits(Text, 6, 2, Second)) return CharError(*Bad, Text, kTimeForm);
    if (Text.size() > 8) return CharError(8, Text, kTimeForm);
  }
  if (Hour > 23) return TCnFigureError{0, "an hour runs from 00 to 23", false};
  if (Minute > 59) return TCnFigureError{3, "a minute runs from 00 to 59", false};
  if (Second > 59) return TCnFigureError{6, "a second runs from 00 to 59", false};
  Value = {Hour, Minute, Second, WithSeconds};
  return std::nullopt;
}

std::string TCnFigures::AmountText(Currency Value) {
  const std::int64_t Scaled = Value.Scaled();
  const std::uint64_t Magnitude =
      Scaled < 0 ? 0 - static_cast<std::uint64_t>(Scaled) : static_cast<std::uint64_t>(Scaled);
  std::string Out = Scaled < 0 ? "-" : "";
  Out += std::to_string(Magnitude / 10000);
  const auto Fraction = static_cast<unsigned>(Magnitude % 10000);
  char Places[6] = {'.',
                    static_cast<char>('0' + Fraction / 1000),
                    static_cast<char>('0' + Fraction / 100 % 10),
                    static_cast<char>('0' + Fraction / 10 % 10),
                    static_cast<char>('0' + Fraction % 10),
                    '\0'};
  // Keeps the point and two places when the last two are zero, otherwise all four: 12345600 gives
  // 1234.56 and 12345670 gives 1234.5670.
  Out.append(Places, Fraction % 100 == 0 ? 3 : 5);
  return Out;
}

std::string TCnFigures::DateText(const TCnDate& Value) {
  char Out[16];
  // Fills Width digits from the right with leading zeros; higher digits are dropped, so the year
  // must lie within 0 to 9999.
  auto Put = [&Out](std::size_t At, int Number, int Width) {
    for (int I = Width - 1; I >= 0; --I, Number /= 10)
      Out[At + static_cast<std::size_t>(I)] = static_cast<char>('0' + Number % 10);
  };
  Put(0, Value.Year, 4);
  Out[4] = '-';
  Put(5, Value.Month, 2);
  Out[7] = '-';
  Put(8, Value.Day, 2);
  return std::string(Out, 10);
}

std::string TCnFigures::TimeText(const TCnTimeOfDay& Value) {
  const int Parts[3] = {Value.Hour, Value.Minute, Value.Second};
  std::string Out;
  for (int I = 0; I < (Value.WithSeconds ? 3 : 2); ++I) {
    if (I > 0) Out += ':';
    Out += static_cast<char>('0' + Parts[I] / 10);
    Out += static_cast<char>('0' + Parts[I] % 10);
  }
  return Out;
}

TDateTime TCnFigures::DateToDateTime(const TCnDate& Value) {
  const std::int64_t Day0 = DaysFromCivil(1899, 12, 30);
  // From ReadDate, year 0 comes only as 0000-00-00; it becomes -693594, one less than 0001-01-01,
  // and so equals no real day's value.
  if (Value.Year == 0) return static_cast<TDateTime>(DaysFromCivil(1, 1, 1) - Day0 - 1);
  return static_cast<TDateTime>(
      DaysFromCivil(Value.Year, static_cast<unsigned>(Value.Month), static_cast<unsigned>(Value.Day)) - Day0);
}

TDateTime TCnFigures::TimeToDateTime(const TCnTimeOfDay& Value) {
  // The double divisor keeps the fraction, so 12:00:00 gives 0.5; an integer division would give 0
  // for every time.
  return (Value.Hour * 3600 + Value.Minute * 60 + Value.Second) / 86400.0;
}
