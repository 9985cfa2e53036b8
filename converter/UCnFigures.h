#pragma once
// The figures that cndigits takes and prints: whole numbers (-12), money
// amounts with up to four decimal places (1234.56, -0.5), ISO dates
// (2012-10-28) and times of day (12:30:45, 12:30). The Read... operations
// are exact and strict: ASCII digits only, no blanks, no '+', no exponent,
// and never through floating point. Printing gives the same forms back, so
// what TCnFigures prints it also reads.
//
// The ...AsWritten operations take a figure as people type and export it
// (UTF-8): full-width digits and marks, grouping by threes (1,234.56), the
// currency marks ¥ ￥ 人民币 RMB CNY and a closing 元, dates 2012/10/28,
// 2012.10.28, 2012-1-5, 20121028 and 2012年10月28日, times 9:05, 9:05:07 and
// 9时5分7秒. They give the same values as the strict forms, and their error
// offsets are bytes of the text as given.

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

  /// An amount as written (see above). Rounding: set to where a fraction of a
  /// fen begins (a third or fourth decimal other than 0), since the amount is
  /// spelled to the fen; Rounding->Message says so.
  static std::optional<TCnFigureError> ReadAmountAsWritten(std::string_view Text, Currency& Value,
                                                           std::optional<TCnFigureError>& Rounding);
  /// A whole number as written: full-width digits and minus, grouping by threes.
  static std::optional<TCnFigureError> ReadNumberAsWritten(std::string_view Text, std::int64_t& Value);
  /// A date as written, year first; a date with the year last is refused as such.
  static std::optional<TCnFigureError> ReadDateAsWritten(std::string_view Text, TCnDate& Value);
  /// A time as written: H:MM, H:MM:SS, 9时5分 or 9时5分7秒 (点 for 时 too).
  static std::optional<TCnFigureError> ReadTimeAsWritten(std::string_view Text, TCnTimeOfDay& Value);
  /// Digits and '.' as written (full-width too) into ASCII Digits.
  static std::optional<TCnFigureError> ReadDigitsAsWritten(std::string_view Text, std::string& Digits);
  /// True when a number is written with a point ('.' or '．'): a decimal, every digit kept.
  static bool IsDecimalAsWritten(std::string_view Text);
  /// A decimal as written: a '-' in front, then digits and '.' (full-width too), into ASCII Decimal with its sign.
  static std::optional<TCnFigureError> ReadDecimalAsWritten(std::string_view Text, std::string& Decimal);

  /// 1234.56, -0.50, 10.00: two decimals, four when the amount has more.
  static std::string AmountText(Currency Value);
  /// 2012-10-28; 0000-00-00 for year, month and day 0.
  static std::string DateText(const TCnDate& Value);
  /// 12:30:45, or 12:30 without seconds.
  static std::string TimeText(const TCnTimeOfDay& Value);

  /// A character shown by its code point in a message, never raw: "U+00A0 (no-break
  /// space)", "U+001B (escape)"; the name in brackets only for the characters it knows.
  static std::string CodePointName(char32_t C);
  /// The short name CodePointName gives C ("tab", "byte-order mark"); null for any other.
  static const char* CharName(char32_t C);
  /// UTF-8 Text as a message shows it: every invisible character (controls,
  /// blanks other than the space, format marks, the byte-order mark) by its
  /// code point, the quotes around a character so named dropped, and every byte
  /// that is not UTF-8 by its value ("byte 0xFF"). Nothing is shown raw.
  static std::string Visible(std::string_view Text);
  /// Text without the blanks at either end (space, tab, and in UTF-8 U+00A0 and
  /// U+3000), which are no part of a value; Lead: how many bytes went from the front.
  static std::string_view Trim(std::string_view Text, std::size_t& Lead);

  /// The day as the converter takes it (0000-00-00: a day before 0001-01-01).
  static TDateTime DateToDateTime(const TCnDate& Value);
  /// The time of day on 1899-12-30, day 0.
  static TDateTime TimeToDateTime(const TCnTimeOfDay& Value);
};
