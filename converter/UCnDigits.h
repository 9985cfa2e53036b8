#pragma once
// TCnDigits spells numbers, digit strings, calendar dates, times of day and
// money amounts in Chinese financial numerals (零壹贰叁肆伍陆柒捌玖 with
// 拾佰仟万亿兆), the numerals of cheques and accounting documents. The spelling
// operations are class operations: no instance, no state, only the constant
// tables below. An instance is a component that adds an amount kept spelled
// (CurrencyValue, CnUpperDigits) and an alias list through which ApplyAlias
// rewrites a spelled text character by character.
//
// Texts are narrow strings in the encoding of the calling thread's locale
// (UTF-8 under UTF-8 locales, two bytes a character under GBK); the spelling is
// composed in UTF-8 and, under another encoding, converted once, at the end.
// No spelling operation throws; input that cannot be spelled gives the empty
// text.

#include "Classes.h"
#include "SysTypes.h"
#include "UCnForms.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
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

/// The alias list, as comma text, that turns time style one into time style
/// two: financial numerals into everyday ones and the hour mark 时 into 点
/// (零, 分, 秒 stay).
inline constexpr std::u16string_view TimeAliasText =
    u"壹=一,贰=二,叁=三,肆=四,伍=五,陆=六,柒=七,捌=八,玖=九,拾=十,时=点";

/// TimeAliasText is pairs of one character each, "a=b", joined by commas, with
/// no name twice: the list made of it finds for each character the one value
/// that TimeStyle2Utf8 finds by walking the text.
constexpr bool TimeAliasIsCharPairs(std::u16string_view Text) {
  if (Text.size() % 4 != 3) return false;
  for (std::size_t I = 0; I < Text.size(); I += 4) {
    if (Text[I + 1] != u'=' || (I + 3 < Text.size() && Text[I + 3] != u',')) return false;
    for (std::size_t J = 0; J < I; J += 4)
      if (Text[J] == Text[I]) return false;
  }
  return true;
}
static_assert(TimeAliasIsCharPairs(TimeAliasText));

class TCnDigits : public TComponent {
 public:
  /// A new converter: empty alias list (sorted, duplicates ignored), DefaultAlias
  /// false, amount 0 and CnUpperDigits empty until CurrencyValue is first written.
  explicit TCnDigits(TComponent* Owner = nullptr);
  ~TCnDigits() override;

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

  /// The time of day of Value: hour 时, minute 分 and, WithSeconds, second 秒,
  /// 10 to 19 without their 壹 (拾时, 拾壹分); seconds truncated: 拾贰时叁拾分肆拾伍秒.
  /// Empty text before 0001-01-01, after 9999-12-31 and for NaN or infinity.
  static std::string TimeToCnUpper(bool WithSeconds, TDateTime Value);

  /// Value to the fen (halves away from zero) in yuan 元, jiao 角 and fen 分,
  /// closed by 整 when no fen follow, led by 负 when Value is below 0:
  /// 壹仟贰佰叁拾肆元伍角陆分, 壹拾元零伍角整, 伍分, 负零元整 for -0.001.
  static std::string CurrencyToCnUpper(Currency Value);
  /// Guarded: the same amount with every 零 the cheque rules allow, which is
  /// harder to lengthen by hand: a 零 also after a zero 万 (or 亿, 万亿, 兆)
  /// place before a non-zero thousands digit, 壹拾万零柒仟元整 for 107000 where
  /// CurrencyToCnUpper writes 壹拾万柒仟元整. Not Guarded: CurrencyToCnUpper(Value).
  static std::string CurrencyToCnUpper(bool Guarded, Currency Value);

  /// The operations above with the same options, rules and empty texts, but
  /// UTF-8 (in a std::string) whatever the thread's locale. DigitsToCnUpperUtf8
  /// reads Text byte by byte as DigitsToCnUpper does.
  static std::string NumberToCnUpperUtf8(bool UseLiang, bool ShortTens, std::int64_t Value);
  static std::string DigitsToCnUpperUtf8(std::string_view Text);
  static std::string DateToCnUpperUtf8(bool DigitByDigitYear, TDateTime Value);
  static std::string DateToCnBankUtf8(bool DigitByDigitYear, TDateTime Value);
  static std::string TimeToCnUpperUtf8(bool WithSeconds, TDateTime Value);
  static std::string CurrencyToCnUpperUtf8(Currency Value);
  static std::string CurrencyToCnUpperUtf8(bool Guarded, Currency Value);
  /// Time style two: TimeToCnUpper through the alias list TimeAliasText
  /// (十二点三十分四十五秒), as the window's ApplyAlias writes it, in UTF-8
  /// whatever the thread's locale; empty text where TimeToCnUpper has none.
  static std::string TimeStyle2Utf8(bool WithSeconds, TDateTime Value);

  /// NumberToCnUpperUtf8 / CurrencyToCnUpperUtf8 written into Out, without
  /// allocating: the length of the text at the front of Out, or 0 when Value
  /// cannot be spelled or Out is too small. Nothing is ever written past Out;
  /// the bytes of Out after the text (all of them after a 0) are unspecified.
  /// No terminating NUL.
  static std::size_t NumberToCnUpperTo(std::span<char> Out, bool UseLiang, bool ShortTens, std::int64_t Value);
  static std::size_t CurrencyToCnUpperTo(std::span<char> Out, Currency Value);
  static std::size_t CurrencyToCnUpperTo(std::span<char> Out, bool Guarded, Currency Value);
  /// Bytes that always suffice for any NumberToCnUpperTo / CurrencyToCnUpperTo result.
  static constexpr std::size_t CnMaxUtf8Bytes = 192;

  /// The operations above in traditional characters or lower-case numerals
  /// (TCnOptions, UCnForms.h), with the same rules and the same empty texts;
  /// TCnOptions{} gives exactly their texts. Lower case writes the number's
  /// first ten as 十 (十二, 一百一十二): 一千零一十, and traditional 10^12 as
  /// 兆: 壹兆貳仟億. Amounts and the bank style are upper case only.
  static std::string NumberToCn(TCnOptions Options, bool UseLiang, bool ShortTens, std::int64_t Value);
  /// A decimal given as text, its digits exact: an optional '-', digits, and
  /// optionally '.' and digits. The whole part as NumberToCn with both options
  /// off, then 点 (點) and one numeral per decimal digit as written, 0 as 零:
  /// 13.5 壹拾叁点伍, -0.05 负零点零伍, 1000.010 壹仟点零壹零, lower case 十三点五.
  /// A zero value has no 负. Empty text for any other text or a whole part beyond 8×10^18.
  static std::string DecimalToCn(TCnOptions Options, std::string_view Text);
  /// DigitsToCnUpper in Options' characters; lower case writes 0 as 〇 (二〇一二).
  static std::string DigitsToCn(TCnOptions Options, std::string_view Text);
  /// DateToCnUpper in Options' characters; a digit-by-digit year in lower case
  /// as official documents write it: 二〇二六年十二月二十一日.
  static std::string DateToCn(TCnOptions Options, bool DigitByDigitYear, TDateTime Value);
  static std::string DateToCnBank(TCnScript Script, bool DigitByDigitYear, TDateTime Value);
  /// TimeToCnUpper in Options' characters: 十二时三十分四十五秒, 拾貳時參拾分.
  static std::string TimeToCn(TCnOptions Options, bool WithSeconds, TDateTime Value);
  static std::string CurrencyToCn(TCnScript Script, Currency Value);

  /// The same, UTF-8 whatever the thread's locale.
  static std::string NumberToCnUtf8(TCnOptions Options, bool UseLiang, bool ShortTens, std::int64_t Value);
  static std::string DecimalToCnUtf8(TCnOptions Options, std::string_view Text);
  static std::string DigitsToCnUtf8(TCnOptions Options, std::string_view Text);
  static std::string DateToCnUtf8(TCnOptions Options, bool DigitByDigitYear, TDateTime Value);
  static std::string DateToCnBankUtf8(TCnScript Script, bool DigitByDigitYear, TDateTime Value);
  static std::string TimeToCnUtf8(TCnOptions Options, bool WithSeconds, TDateTime Value);
  static std::string CurrencyToCnUtf8(TCnScript Script, Currency Value);

  /// Text with each character that is a name in the alias list replaced by its
  /// value (possibly empty); other characters, and bytes that do not decode in
  /// the narrow encoding, pass through unchanged. One pass: values are not looked up again.
  std::string ApplyAlias(std::string_view Text) const;

  /// The alias list itself, not a copy: changes made through it count at the next ApplyAlias.
  TStrings* Alias() const;
  /// Copies Value's entries into the alias list (which stays sorted, duplicates
  /// ignored); Value stays the caller's. nullptr: std::invalid_argument, list unchanged.
  void SetAlias(const TStrings* Value);

  bool DefaultAlias() const;
  /// True: adds "c=" for every character of the four tables that has no entry
  /// yet (28 on an empty list). False: deletes every blank entry and every entry
  /// ending in '='. Runs in full on every write.
  void SetDefaultAlias(bool Value);

  Currency CurrencyValue() const;
  /// Stores Value and sets CnUpperDigits to CurrencyToCnUpper(Value), on every write.
  void SetCurrencyValue(Currency Value);
  /// The spelling of the last CurrencyValue written; empty text before the first write.
  const std::string& CnUpperDigits() const;
  /// Does nothing: CnUpperDigits changes only through CurrencyValue.
  void SetCnUpperDigits(const std::string& Value);

  /// Form storage: CurrencyValue (once written), DefaultAlias and Alias; never CnUpperDigits.
  std::string_view ClassName() const override;
  void WriteProperties(TWriter& Writer) const override;
  bool ReadProperty(std::string_view Name, TReader& Reader) override;

 private:
  bool FDefaultAlias = false;
  Currency FCurrencyValue;
  std::string FCnUpperDigits;
  std::unique_ptr<TStringList> FAlias;  // lives exactly as long as the component
};
