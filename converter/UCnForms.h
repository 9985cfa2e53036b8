#pragma once
// The other ways of writing the numerals: traditional characters (貳參陸萬億,
// for cheques in Taiwan, Hong Kong and Macau) and everyday (lower-case)
// numerals 一二三 with 十百千 (official dates 二〇二六年十二月二十一日,
// contracts' 一千二百三十四). TCnOptions picks one; the TCnDigits operations
// that take it (UCnDigits.h) write with exactly the rules of the simplified
// upper-case operations, in these characters (the speller builds its group
// spellings for each set from the tables below).
//
// Traditional units: 萬 10^4, 億 10^8, 兆 10^12, 京 10^16 (no 萬億), so 10^12
// is 壹兆 there and 壹万亿 in simplified text. Lower case: the number's first
// ten is 十 (十二, 十万), any later one 一十 (一百一十二); digit strings and
// digit-by-digit years write 0 as 〇 (二〇一二). Money and the bank style are
// never written in lower case.

#include <string_view>

enum class TCnScript { Simplified, Traditional };
enum class TCnCase { Upper, Lower };

struct TCnOptions {
  TCnScript Script = TCnScript::Simplified;
  TCnCase Case = TCnCase::Upper;
  friend bool operator==(const TCnOptions&, const TCnOptions&) = default;
};

/// The characters of one way of writing, indexed as CnDigitChars, CnUnitChars,
/// CnMoneyChars and CnDateTimeChars are (UCnDigits.h); DigitZero is the 0 of
/// digit strings and digit-by-digit years (零, or 〇 in lower case).
struct TCnCharSet {
  std::u16string_view Digits;
  std::u16string_view Units;
  std::u16string_view Money;
  std::u16string_view DateTime;
  char16_t DigitZero;
};

inline constexpr TCnCharSet CnSimplifiedUpperChars{
    u"零壹贰叁肆伍陆柒捌玖两负", u"点拾佰仟万拾佰仟亿拾佰仟万拾佰仟兆拾佰仟", u"元角分整", u"年月日时分秒", u'零'};
inline constexpr TCnCharSet CnTraditionalUpperChars{
    u"零壹貳參肆伍陸柒捌玖兩負", u"點拾佰仟萬拾佰仟億拾佰仟兆拾佰仟京拾佰仟", u"元角分整", u"年月日時分秒", u'零'};
inline constexpr TCnCharSet CnSimplifiedLowerChars{
    u"零一二三四五六七八九两负", u"点十百千万十百千亿十百千万十百千兆十百千", u"元角分整", u"年月日时分秒", u'〇'};
inline constexpr TCnCharSet CnTraditionalLowerChars{
    u"零一二三四五六七八九兩負", u"點十百千萬十百千億十百千兆十百千京十百千", u"元角分整", u"年月日時分秒", u'〇'};

/// The characters Options writes with.
constexpr const TCnCharSet& CnCharSet(TCnOptions Options) {
  if (Options.Script == TCnScript::Traditional)
    return Options.Case == TCnCase::Lower ? CnTraditionalLowerChars : CnTraditionalUpperChars;
  return Options.Case == TCnCase::Lower ? CnSimplifiedLowerChars : CnSimplifiedUpperChars;
}
