#pragma once
// TCnDigits spells numbers, digit strings and calendar dates in Chinese
// financial numerals (零壹贰叁肆伍陆柒捌玖 with 拾佰仟万亿兆), the numerals of
// cheques and accounting documents. Every operation is a class operation: no
// instance, no state, only the constant tables below.
//
// Texts are narrow strings in the encoding of the calling thread's locale
// (UTF-8 under UTF-8 locales, two bytes a character under GBK); the spelling is
// composed in UTF-16 and converted once, at the end. No operation throws; input
// that cannot be spelled gives the empty text.

#include "SysTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

/// Digits 0-9, then 两 (the other word for two) and 负 (minus).
inline constexpr std::u16string_view CnDigitChars = u"零壹贰叁肆伍陆柒捌玖两负";
/// Indexed by the power of ten of the place it names; index 0 is 点, the decimal point.
inline constexpr std::u16string_view CnUnitChars = u"点拾佰仟万拾佰仟亿拾佰仟万拾佰仟兆拾佰仟";
/// 元 (yuan), 角 (a tenth), 分 (a hundredth), 整 (the closing word of an amount).
inline constexpr std::u16string_view CnMoneyChars = u"元角分整";
/// 年 月 日 after year, month, day; 时 分 秒 after hour, minute, second.
inline constexpr std::u16string_view CnDateTimeChars = u"年月日时分秒";

static_assert(CnDigitChars.size() == 12 && CnUnitChars.size() == 20 && CnMoneyChars.size() == 4 &&
              CnDateTimeChars.size() == 6);

class TCnDigits {
 public:
  /// Spells Value with place units (拾佰仟) and group units (万亿兆), led by 负 when negative.
  /// UseLiang: 2000..2999 in magnitude begin with 两 instead of 贰.
  /// ShortTens: a 1 in a tens place after a 0 (or at the front) is not written, its 拾 is (10 → 拾).
  /// Empty text when |Value| > 8×10^18.
  static std::string NumberToCnUpper(bool UseLiang, bool ShortTens, std::int64_t Value);

  /// One numeral per byte: '0'..'9' give 零..玖, '.' gives 点. Empty text when
  /// Text holds any other byte (sign, blank, letter, NUL, part of a multi-byte character).
  static std::string DigitsToCnUpper(std::string_view Text);

  /// The calendar date of Value in the normal style: 两仟零壹拾贰年壹拾月贰拾捌日.
  /// DigitByDigitYear: the year one numeral per digit (贰零壹贰年) instead of a whole number.
  /// A date before 0001-01-01 is spelled as year, month and day 0 (零年零月零日);
  /// empty text after 9999-12-31 and for NaN or infinity.
  static std::string DateToCnUpper(bool DigitByDigitYear, TDateTime Value);

  /// The calendar date of Value in the bank-cheque style, with 零 before months
  /// 1, 2 and 10 and before days 1-9, 10, 20 and 30: 贰零壹贰年零壹拾月贰拾捌日.
  /// Same range rules as DateToCnUpper (零年零零月零零日 before 0001-01-01).
  static std::string DateToCnBank(bool DigitByDigitYear, TDateTime Value);
};
