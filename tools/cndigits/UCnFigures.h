#pragma once
// The figures that cndigits takes and prints: whole numbers (-12), money
// amounts with up to four decimal places (1234.56, -0.5), ISO dates
// (2012-10-28) and times of day (12:30:45, 12:30). Reading is exact and
// strict: ASCII digits only, no blanks, no '+', no exponent, and never
// through floating point. Printing gives the same forms back, so what
// TCnFigures prints it also reads.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "SysTypes.h"
#include "UCnReader.h"

/// Why a figure does not read. Offset: the 0-based byte of the text where it
/// goes wrong; NamesChar: the message is about the character found there.
struct TCnFigureError {
  std::size_t Offset = 0;
  const char* Message = "";
  bool NamesChar = false;
};

class TCnFigures {
 public:
  TCnFigures() = delete;

  /// Digits with an optional leading '-', in the 64-bit range.
  static std::optional<TCnFigureError> ReadNumber(std::string_view Text, std::int64_t& Value);
  /// Digits with an optional '-' and up to four decimals after a '.', exactly
  /// as Currency holds it; out of Currency's range is an error.
  static std::optional<TCnFigureError> ReadAmount(std::string_view Text, Currency& Value);
  /// YYYY-MM-DD of a real calendar day from 0001-01-01 to 9999-12-31, or
  /// 0000-00-00, the date the converter writes as 零年零月零日.
  static std::optional<TCnFigureError> ReadDate(std::string_view Text, TCnDate& Value);
  /// HH:MM:SS, or HH:MM (then WithSeconds is false); hours 0-23.
  static std::optional<TCnFigureError> ReadTime(std::string_view Text, TCnTimeOfDay& Value);

  /// 1234.56, -0.50, 10.00: two decimals, four when the amount has more.
  static std::string AmountText(Currency Value);
  /// 2012-10-28; 0000-00-00 for year, month and day 0.
  static std::string DateText(const TCnDate& Value);
  /// 12:30:45, or 12:30 without seconds.
  static std::string TimeText(const TCnTimeOfDay& Value);

  /// The day as the converter takes it (0000-00-00: a day before 0001-01-01).
  static TDateTime DateToDateTime(const TCnDate& Value);
  /// The time of day on 1899-12-30, day 0.
  static TDateTime TimeToDateTime(const TCnTimeOfDay& Value);
};
