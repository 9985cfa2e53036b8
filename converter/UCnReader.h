#pragma once
// TCnReader reads texts in Chinese financial numerals back into their values:
// whole numbers, money amounts, calendar dates (normal and bank style) and
// times of day (financial numerals with 时, or everyday numerals with 点). It
// accepts every text that TCnDigits writes and the other forms the cheque
// rules allow, and refuses everything else with the position of the first
// wrong character and the reason; docs/numeral-rules.md ("Reading back") lists
// the rules. Units are daxie's own: 万 10^4, 亿 10^8, 万亿 10^12, 兆 10^16.
// Other writers use 兆 for 10^12: a whole number whose 兆 no 万亿 group
// follows (壹兆, 捌佰兆) reads with daxie's 10^16, and its result carries a
// caution at the 兆 that a caller should show or refuse.
//
// The plain operations take narrow text in the encoding of the calling
// thread's locale, as the spelling operations give it; the ...Utf8 operations
// take UTF-8 (a std::string_view of UTF-8 bytes) whatever the locale. The
// message of an error or a caution comes in the same encoding as the text
// read. No operation throws on any input; the result holds a value or an error.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "SysTypes.h"
#include "UCnForms.h"

/// Where and why a text does not read. Position: 1-based, counted in characters (code points) of the
/// text as given (a byte that does not decode counts as one character; a missing part at the end is
/// reported one past the last character); Message: a short English sentence naming the characters,
/// e.g. "零 may not stand before 仟 here", "整 after 分", "unknown character 'x'".
struct TCnReadError {
  std::size_t Position = 0;
  std::string Message;
};

/// A value or an error, never mistaken for a value: no implicit conversion to T.
/// A value may come with a caution: the text reads, but may be meant otherwise.
template <class T>
class TCnReadResult {
 public:
  /// True when it holds a value (with or without a caution).
  bool Ok() const { return FState.index() == 0; }
  explicit operator bool() const { return Ok(); }

  /// True when it holds a value that comes with a caution; never on an error.
  bool HasCaution() const { return FCaution.has_value(); }
  /// Precondition HasCaution(); throws std::logic_error otherwise. Where and why the value may be
  /// meant otherwise, as an error would say it: "兆 without a 万亿 group after it: …".
  const TCnReadError& Caution() const {
    if (!FCaution) throw std::logic_error("TCnReadResult::Caution: the text read without a caution");
    return *FCaution;
  }

  /// Precondition Ok(); throws std::logic_error otherwise.
  const T& Value() const {
    if (!Ok()) throw std::logic_error("TCnReadResult::Value: the text did not read");
    return std::get<0>(FState);
  }
  /// Precondition !Ok(); throws std::logic_error otherwise.
  const TCnReadError& Error() const {
    if (Ok()) throw std::logic_error("TCnReadResult::Error: the text read without error");
    return std::get<1>(FState);
  }

  static TCnReadResult Success(T Value) { return TCnReadResult(std::in_place_index<0>, std::move(Value)); }
  static TCnReadResult Success(T Value, TCnReadError Caution) {
    TCnReadResult Result(std::in_place_index<0>, std::move(Value));
    Result.FCaution = std::move(Caution);
    return Result;
  }
  static TCnReadResult Failure(TCnReadError Error) { return TCnReadResult(std::in_place_index<1>, std::move(Error)); }

 private:
  template <std::size_t I, class U>
  TCnReadResult(std::in_place_index_t<I> Which, U&& Content) : FState(Which, std::forward<U>(Content)) {}
  std::variant<T, TCnReadError> FState;
  std::optional<TCnReadError> FCaution;
};

/// A calendar date as read: 0/0/0 for 零年零月零日 (and 零年零零月零零日), which the
/// date operations write for days before 0001-01-01; otherwise a real date of 0001..9999.
struct TCnDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  friend bool operator==(const TCnDate&, const TCnDate&) = default;
};

/// A time of day as read; WithSeconds tells whether the text gave the seconds (Second is 0 when not).
struct TCnTimeOfDay {
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  bool WithSeconds = true;
  friend bool operator==(const TCnTimeOfDay&, const TCnTimeOfDay&) = default;
};

/// What a written text holds, as TCnReader::KindOf tells it.
enum class TCnTextKind { Number, Amount, Date, Time, Decimal };

class TCnReader {
 public:
  TCnReader() = delete;

  /// The kind of Text, told by its marks alone (nothing else is checked, so
  /// the reader of that kind may still refuse it): a text with 时 (時) or 秒, or
  /// with 点 (點) and 分, is a time; one with 点 (點) and no 分 a decimal;
  /// otherwise one with 年 a date; otherwise one with 元 (圆 圓), 角, 分, 整 or 正
  /// an amount; anything else a whole number. Narrow text in the thread's
  /// encoding, or UTF-8 for KindOfUtf8.
  static TCnTextKind KindOf(std::string_view Text);
  static TCnTextKind KindOfUtf8(std::string_view Text);

  // Narrow text in the thread's locale encoding (like the spelling operations):

  /// A whole number, led by 负 when negative: 壹万亿零壹万, 拾伍, 两仟零壹拾贰. Any int64; with a
  /// caution when a 兆 stands without a 万亿 group after it (read as 10^16). The other readers never caution.
  static TCnReadResult<std::int64_t> CnUpperToNumber(std::string_view Text);
  /// An amount to the fen, optionally led by a currency name (人民币, 人民幣, 新臺幣, 新台幣, 港幣 or
  /// 港元) and 负: 壹拾元零伍角整, 人民币伍分, 港幣壹佰圓正. 零 is never 〇 in an amount.
  static TCnReadResult<Currency> CnUpperToCurrency(std::string_view Text);
  /// A date in the normal or the bank style, the year whole or digit by digit.
  static TCnReadResult<TCnDate> CnUpperToDate(std::string_view Text);
  /// A time of day: 拾贰时叁拾分肆拾伍秒 or 十二点三十分四十五秒, the seconds optional.
  static TCnReadResult<TCnTimeOfDay> CnUpperToTime(std::string_view Text);

  // The same whatever the locale, taking UTF-8:

  static TCnReadResult<std::int64_t> CnUpperToNumberUtf8(std::string_view Text);
  static TCnReadResult<Currency> CnUpperToCurrencyUtf8(std::string_view Text);
  static TCnReadResult<TCnDate> CnUpperToDateUtf8(std::string_view Text);
  static TCnReadResult<TCnTimeOfDay> CnUpperToTimeUtf8(std::string_view Text);

  // Every reader above takes the traditional and everyday forms too (壹兆貳仟億,
  // 一千零一十, 二〇二六年十二月二十一日, 十二时三十分): a text whose numerals mix the
  // financial and the everyday ones is refused. A text with characters only
  // traditional texts hold (萬 億 貳 參 陸 負 兩 點 時 京) and none only simplified
  // ones hold (万 亿 贰 陆 负 两 点 时; 叁 is Hong Kong's traditional 3 too) reads
  // with traditional units: 兆 10^12, 京 10^16, with no caution. A text with
  // both reads with simplified units, unless it holds 兆 or 京, whose values the
  // scripts tell apart: then it is refused at its character of the fewer script.
  // The operations below also take a Script: Traditional always reads with
  // traditional units (壹兆 10^12 silently, 壹万亿 out of order), whatever the
  // characters; Simplified as the readers above.

  static TCnReadResult<std::int64_t> CnToNumber(TCnScript Script, std::string_view Text);
  static TCnReadResult<Currency> CnToCurrency(TCnScript Script, std::string_view Text);
  /// A decimal as DecimalToCn writes it, its digits as written: 壹拾叁点伍 "13.5",
  /// 负零点零伍 "-0.05", 一千点零一零 "1000.010", 壹拾叁 "13".
  static TCnReadResult<std::string> CnToDecimal(TCnScript Script, std::string_view Text);
  static TCnReadResult<std::int64_t> CnToNumberUtf8(TCnScript Script, std::string_view Text);
  static TCnReadResult<Currency> CnToCurrencyUtf8(TCnScript Script, std::string_view Text);
  static TCnReadResult<std::string> CnToDecimalUtf8(TCnScript Script, std::string_view Text);
};
