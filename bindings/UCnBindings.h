#pragma once
// The converter as the JavaScript and Python packages offer it: every value
// comes in as the figure text the command-line tool takes (2012, -0.5,
// 1234.56, 2012-10-28, 12:30:45, and as people write them: 1,234.56, ¥10,
// 2012/10/28, 9时5分; TCnFigures' ...AsWritten), read exactly, never through
// floating point, and every text goes out in UTF-8. A figure that does not read, or a value that cannot be
// spelled, is an error with the 1-based character where it goes wrong and
// why, never an empty text that could pass for a result. One call, one
// answer: nothing is kept from one call to the next.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "UCnForms.h"
#include "UCnReader.h"

/// What a text read as, or what it is to be read as.
enum class TCnKind { Number, Amount, Date, Time, Decimal };

/// A reading: its kind and its value in the figure form the calls take
/// (-10, 10.00, 2012-10-28, 12:30:45 or 12:30, 13.5), so it can be fed back.
struct TCnReading {
  TCnKind Kind = TCnKind::Number;
  std::string Value;
};

/// The answer of Check: whether the text is the amount, and, when it does not
/// read or the amount is no figure, which of the two is at fault.
struct TCnCheckFault {
  bool InText = false;  ///< false: the amount figure; true: the text
  TCnReadError Error;
};

class TCnBindings {
 public:
  TCnBindings() = delete;

  // Options: the characters written (simplified or traditional, upper or lower
  // case); TCnOptions{} writes the financial numerals of the desktop program.
  // Money and the bank style are upper case only: the callers refuse lower case there.

  /// A whole number, digits with an optional '-': NumberToCnUpper with the options.
  /// A figure with a point is a decimal, every digit kept: 13.50 gives 壹拾叁点伍零.
  static TCnReadResult<std::string> Number(std::string_view Figure, bool UseLiang, bool ShortTens,
                                           TCnOptions Options = {});
  /// Digits and points, one numeral each: 3.14 gives 叁点壹肆.
  static TCnReadResult<std::string> Digits(std::string_view Text, TCnOptions Options = {});
  /// YYYY-MM-DD (or 0000-00-00) in the normal or the bank style. DigitByDigitYear
  /// unset: the bank style and lower case spell the year digit by digit (二〇一二年),
  /// the upper-case normal style whole, as the window does.
  static TCnReadResult<std::string> Date(std::string_view Figure, bool Bank, std::optional<bool> DigitByDigitYear,
                                         TCnOptions Options = {});
  /// HH:MM:SS or HH:MM in style one (拾贰时叁拾分肆拾伍秒) or, Style2, through the
  /// window's alias list (十二点三十分四十五秒); seconds only when the figure has them.
  /// Style two is the window's, in its own characters: Options are for style one.
  static TCnReadResult<std::string> Time(std::string_view Figure, bool Style2, TCnOptions Options = {});
  /// An amount with up to four decimals, exactly: 1234.56 gives 壹仟贰佰叁拾肆元伍角陆分.
  /// Guarded: with every 零 the cheque rules allow (壹拾万零柒仟元整).
  /// Traditional characters (壹仟貳佰參拾肆元伍角陸分) are written without the guarded 零s.
  /// A fraction of a fen (1234.565) is rounded to the fen with a caution where it begins.
  static TCnReadResult<std::string> Amount(std::string_view Figure, bool Guarded,
                                           TCnScript Script = TCnScript::Simplified);

  // The same answers for a caller that spells many values: each writes the
  // text into Out (at least TCnDigits::CnMaxUtf8Bytes) when the answer is a
  // plain text of the common kind (a whole number or an amount in today's
  // characters), and gives its length; otherwise it gives -1 and writes
  // nothing, and the call above gives the answer (an error, a caution, a
  // decimal, the other characters).

  static int NumberTo(std::span<char> Out, std::string_view Figure, bool UseLiang, bool ShortTens,
                      TCnOptions Options = {});
  static int AmountTo(std::span<char> Out, std::string_view Figure, bool Guarded,
                      TCnScript Script = TCnScript::Simplified);
  /// Date's and Time's text for the common figures, YYYY-MM-DD and HH:MM:SS or
  /// HH:MM in ASCII, of a real day and time; -1 for every other figure, and
  /// when the text does not fit Out.
  static int DateTo(std::span<char> Out, std::string_view Figure, bool Bank, std::optional<bool> DigitByDigitYear,
                    TCnOptions Options = {});
  static int TimeTo(std::span<char> Out, std::string_view Figure, bool Style2, TCnOptions Options = {});

  /// Reads Text (UTF-8) as As, or, unset, as what its marks say: 时, 点 or 秒 a
  /// time; 年 a date; 元, 圆, 角, 分, 整 or 正 an amount; anything else a number.
  /// A caution stays on the result. Script Traditional: a 兆 in a text of neither
  /// script's own characters is 10^12 (TCnReader::CnToNumber).
  static TCnReadResult<TCnReading> Read(std::string_view Text, std::optional<TCnKind> As,
                                        TCnScript Script = TCnScript::Simplified);
  /// Whether Text reads as the amount of AmountFigure, both brought to the fen
  /// (halves away from zero, as the amount is spelled); Fault set when either
  /// does not read, and then the answer is false; Caution set when the text
  /// reads with one.
  static bool Check(std::string_view AmountFigure, std::string_view Text, std::optional<TCnCheckFault>& Fault,
                    std::optional<TCnReadError>& Caution, TCnScript Script = TCnScript::Simplified);

  /// "number", "amount", "date", "time".
  static const char* KindName(TCnKind Kind);
  /// The kind of one of those names.
  static std::optional<TCnKind> KindOfName(std::string_view Name);
};
