#include "UCnDigitsTool.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TextEncoding.h"
#include "UCnDigits.h"
#include "UCnFigures.h"
#include "UCnGbkText.h"
#include "UCnReader.h"
#include "UCnRules.h"

#ifndef CNDIGITS_VERSION
#error "CNDIGITS_VERSION is set by the build"
#endif

namespace {

constexpr std::string_view kUsage =
    "Usage: cndigits [--locale] COMMAND [OPTIONS] [VALUE...]\n"
    "Writes numbers, digit strings, dates, times and money amounts in Chinese\n"
    "financial numerals, and reads such texts back.\n"
    "\n"
    "Commands:\n"
    "  number [--liang] [--short-tens] N   whole number: 2012 -> 贰仟零壹拾贰;\n"
    "                                     a decimal, every digit kept: 13.50 -> 壹拾叁点伍零\n"
    "  digits D                           one numeral per digit: 2012 -> 贰零壹贰\n"
    "  date [--style normal|bank] [--year whole|digits] DATE\n"
    "  time [--style 1|2] TIME\n"
    "  amount [--guarded] A               money: 1234.56 -> 壹仟贰佰叁拾肆元伍角陆分;\n"
    "                                     --guarded writes every 零 the rules allow\n"
    "                                     (107000 -> 壹拾万零柒仟元整)\n"
    "  read [--as amount|number|decimal|date|time] TEXT\n"
    "                                     the value of a written text, as the\n"
    "                                     commands above take it\n"
    "  check AMOUNT TEXT                  exit 0 when TEXT is AMOUNT to the fen, 1\n"
    "                                     when it is another amount, 2 when it does\n"
    "                                     not read, 4 when it is AMOUNT with a caution\n"
    "\n"
    "  --script simplified|traditional   characters (all commands): traditional\n"
    "              writes 貳參陸萬億負兩點時, 10^12 as 兆 and 10^16 as 京; read and\n"
    "              check take a text with neither script's own characters as it says\n"
    "  --case upper|lower   financial (壹贰叁) or everyday (一二三) numerals, for\n"
    "              number, digits, date and time: 一千零一十, 二〇二六年十二月二十一日\n"
    "\n"
    "Values as they are written:\n"
    "  amounts  1234.56  1,234.56  ¥1234.56  ￥1,234.56  人民币1234.56  RMB1234.56\n"
    "           CNY 1234.56  1234.56元  -5; up to four decimals, rounded to the\n"
    "           fen (a third or fourth decimal gives a caution)\n"
    "  dates    2012-10-28  2012/10/28  2012.10.28  2012-1-5  20121028\n"
    "           2012年10月28日 (the year first)\n"
    "  times    12:30:45  12:30  9:05  9:05:07  9时5分7秒\n"
    "  numbers  2012  -5  1,234,567\n"
    "Full-width digits and marks (１２３４．５６) count as the ASCII ones; blanks\n"
    "around a value (also U+3000 and U+00A0) are ignored.\n"
    "\n"
    "CSV (RFC 4180, as spreadsheets save it) on standard input, for number,\n"
    "digits, date, time, amount and read:\n"
    "  --csv COLUMN       convert field COLUMN (from 1) of each record and add\n"
    "                     the text as a last field; every other byte is kept\n"
    "  --header           the first record names the fields: COLUMN may be a name,\n"
    "                     and the new field is named NAME（大写）\n"
    "  --delimiter D      ';' or tab instead of ','\n"
    "\n"
    "Without VALUEs, each line of standard input is one value (a byte-order mark\n"
    "and CR LF line ends are fine: the output keeps the line ends). A value that\n"
    "does not convert leaves its output line empty and is reported on standard\n"
    "error. A text read with a caution (兆 without a 万亿 group, 10^12 for some\n"
    "writers; an amount with 拾 for 壹拾) prints its value and the caution on\n"
    "standard error.\n"
    "Exit status: 0 all converted, 2 some value did not, 3 bad command line or\n"
    "input or output that failed, 4 all converted but some with a caution.\n"
    "\n"
    "  --locale    read and write the encoding of the user's locale, not UTF-8\n"
    "  -h, --help  this text\n"
    "  -v, --version  the version\n"
    "See cndigits(1).\n";

enum class TCommand { Number, Digits, Date, Time, Amount, Read, Check };
enum class TReadAs { Auto, Amount, Number, Decimal, Date, Time };

struct TOptions {
  TCommand Command = TCommand::Number;
  bool Locale = false;
  bool UseLiang = false;
  bool ShortTens = false;
  bool Guarded = false;
  bool Bank = false;
  std::optional<bool> DigitByDigitYear;
  bool TimeStyle2 = false;
  TReadAs As = TReadAs::Auto;
  TCnOptions Forms;  // --script, --case
  std::vector<std::string_view> Values;
  std::optional<std::string_view> CsvColumn;  // --csv: a 1-based number, or a name with --header
  bool Header = false;
  char Delimiter = ',';
};

struct TValueError {
  std::size_t Position = 1;  // 1-based character of the value as given
  std::string Message;
};

/// Standard output in large blocks.
class TOutBuffer {
 public:
  explicit TOutBuffer(TCnToolStreams& Streams) : FStreams(Streams), FData(new char[kSize]) {}
  /// Room for N more bytes, written with Commit.
  char* Room(std::size_t N) {
    if (kSize - FUsed < N) Flush();
    return FData.get() + FUsed;
  }
  void Commit(std::size_t N) { FUsed += N; }
  void Put(std::string_view Bytes) {
    if (Bytes.empty()) return;  // its data() may be null, which memcpy may not take
    if (Bytes.size() > kSize / 2) {
      Flush();
      Write(Bytes);
      return;
    }
    std::memcpy(Room(Bytes.size()), Bytes.data(), Bytes.size());
    Commit(Bytes.size());
  }
  void Put(char C) { *Room(1) = C, Commit(1); }
  /// False when some output could not be written.
  bool Flush() {
    Write({FData.get(), FUsed});
    FUsed = 0;
    return !FFailed;
  }
  /// True once a write has failed: nothing more is written, and the run ends.
  bool Failed() const { return FFailed; }

 private:
  static constexpr std::size_t kSize = std::size_t{1} << 20;
  void Write(std::string_view Bytes) {
    if (!Bytes.empty() && !FFailed && !FStreams.WriteOutput(Bytes)) FFailed = true;
  }
  TCnToolStreams& FStreams;
  std::unique_ptr<char[]> FData;
  std::size_t FUsed = 0;
  bool FFailed = false;
};

/// Counts characters and finds them in UTF-8 text.
class TCharacters {
 public:
  /// Characters in Bytes (a byte that does not decode counts as one).
  static std::size_t Count(std::string_view Bytes) {
    return static_cast<std::size_t>(std::count_if(
        Bytes.begin(), Bytes.end(), [](char B) { return (static_cast<unsigned char>(B) & 0xC0) != 0x80; }));
  }
  /// The whole character that begins at or covers byte Offset of Text.
  static std::string_view At(std::string_view Text, std::size_t Offset) {
    if (Offset >= Text.size()) return {};
    while (Offset > 0 && (static_cast<unsigned char>(Text[Offset]) & 0xC0) == 0x80) --Offset;
    std::size_t End = Offset + 1;
    while (End < Text.size() && (static_cast<unsigned char>(Text[End]) & 0xC0) == 0x80) ++End;
    return Text.substr(Offset, End - Offset);
  }
};

/// The code point of the UTF-8 character at Text[At] and its length in N; 0 with N == 0
/// for bytes that are not UTF-8 (overlong forms, surrogates, past U+10FFFF, cut short).
char32_t DecodeAt(std::string_view Text, std::size_t At, std::size_t& N) {
  const auto Byte = [&](std::size_t K) { return static_cast<unsigned char>(Text[At + K]); };
  const unsigned char B = Byte(0);
  N = 0;
  if (B < 0x80) return N = 1, B;
  std::size_t Length = 0;
  char32_t C = 0, Least = 0;
  if (B >= 0xC2 && B <= 0xDF) Length = 2, C = B & 0x1F, Least = 0x80;
  if (B >= 0xE0 && B <= 0xEF) Length = 3, C = B & 0x0F, Least = 0x800;
  if (B >= 0xF0 && B <= 0xF4) Length = 4, C = B & 0x07, Least = 0x10000;
  if (Length == 0 || At + Length > Text.size()) return 0;
  for (std::size_t K = 1; K < Length; ++K) {
    if ((Byte(K) & 0xC0) != 0x80) return 0;
    C = (C << 6) | (Byte(K) & 0x3F);
  }
  if (C < Least || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) return 0;
  N = Length;
  return C;
}

/// True when Text (UTF-8) holds a character of the private-use area, as GBK
/// gives for bytes that no real GBK text holds.
bool HasPrivateUse(std::string_view Text) {
  for (std::size_t I = 0, N = 0; I < Text.size(); I += N ? N : 1) {
    const char32_t C = DecodeAt(Text, I, N);
    if (C >= 0xE000 && C <= 0xF8FF) return true;
  }
  return false;
}

/// Characters that a terminal does not show as themselves: controls, blanks
/// other than the space, format marks and the byte-order mark.
bool Invisible(char32_t C) {
  return C < 0x20 || (C >= 0x7F && C <= 0xA0) || C == 0xAD || C == 0x34F || C == 0x61C || C == 0x1680 || C == 0x180E ||
         (C >= 0x2000 && C <= 0x200F) || (C >= 0x2028 && C <= 0x202F) || (C >= 0x205F && C <= 0x206F) || C == 0x3000 ||
         C == 0x3164 || (C >= 0xFE00 && C <= 0xFE0F) || C == 0xFEFF || (C >= 0xFFF9 && C <= 0xFFFB) ||
         (C >= 0xE0000 && C <= 0xE0FFF);
}

std::string Hex(unsigned Value, int Digits) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string Out;
  for (int Shift = (Digits - 1) * 4; Shift >= 0; Shift -= 4) Out += kHex[(Value >> Shift) & 15];
  return Out;
}

/// The bytes of Text from At on that are not UTF-8, as "ED A0 80" (at most eight).
std::string BadBytes(std::string_view Text, std::size_t At) {
  std::string Out;
  for (std::size_t K = 0; At + K < Text.size() && K < 8; ++K) {
    std::size_t N = 0;
    if (K > 0 && DecodeAt(Text, At + K, N) != 0) break;
    if (K > 0 && N == 1) break;
    if (!Out.empty()) Out += ' ';
    Out += Hex(static_cast<unsigned char>(Text[At + K]), 2);
  }
  return Out;
}

/// Text for a terminal: every invisible character is named by its code point
/// (the quotes around a character so named dropped), every byte that is not
/// UTF-8 by its value. Nothing reaches standard error raw.
std::string Visible(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size();) {
    std::size_t N = 0;
    const char32_t C = DecodeAt(Text, I, N);
    if (N == 0) {
      Out += "byte 0x" + Hex(static_cast<unsigned char>(Text[I]), 2);
      ++I;
    } else if (Invisible(C)) {
      const bool Quoted = !Out.empty() && Out.back() == '\'' && I + N < Text.size() && Text[I + N] == '\'';
      if (Quoted) Out.pop_back();
      Out += TCnFigures::CodePointName(C);
      I += N + (Quoted ? 1 : 0);
    } else {
      Out.append(Text.substr(I, N));
      I += N;
    }
  }
  return Out;
}

/// False when Text has no blank at either end for Trim to strip (the usual case, told quickly).
bool MayBeBlank(std::string_view Text) {
  const auto Blankish = [](char C) {
    return C == ' ' || C == '\t' || C == '\xC2' || C == '\xE3' || C == '\xA0' || C == '\x80';
  };
  return !Text.empty() && (Blankish(Text.front()) || Blankish(Text.back()));
}

/// Strips blanks (space, tab, and in UTF-8 U+00A0 and U+3000) from both ends; Lead: how many bytes went from the front.
std::string_view Trim(std::string_view Text, std::size_t& Lead) {
  const auto BlankAfter = [Text](std::size_t At) -> std::size_t {
    const std::string_view Rest = Text.substr(At);
    if (Rest.empty()) return 0;
    if (Rest[0] == ' ' || Rest[0] == '\t') return 1;
    return Rest.starts_with("\xC2\xA0") ? 2 : Rest.starts_with("\xE3\x80\x80") ? 3 : 0;
  };
  const auto BlankBefore = [Text](std::size_t End) -> std::size_t {
    const std::string_view Head = Text.substr(0, End);
    if (Head.empty()) return 0;
    if (Head.back() == ' ' || Head.back() == '\t') return 1;
    return Head.ends_with("\xC2\xA0") ? 2 : Head.ends_with("\xE3\x80\x80") ? 3 : 0;
  };
  Lead = 0;
  while (const std::size_t N = BlankAfter(Lead)) Lead += N;
  std::size_t End = Text.size();
  while (End > Lead) {
    const std::size_t N = BlankBefore(End);
    if (N == 0 || End - N < Lead) break;
    End -= N;
  }
  return Text.substr(Lead, End - Lead);
}

/// Rounds to whole fen as the amount speller does: halves away from zero.
std::int64_t Fen(Currency Value) { return cnrules::SignedFenOf(Value.Scaled()); }

/// The caution a text read with, if any, as the tool reports it.
template <class T>
std::optional<TValueError> CautionOf(const TCnReadResult<T>& Result) {
  if (!Result.HasCaution()) return std::nullopt;
  return TValueError{std::max<std::size_t>(Result.Caution().Position, 1), Result.Caution().Message};
}

class TConverter {
 public:
  explicit TConverter(const TOptions& Options) : FOptions(Options), FUtf8Input(!Options.Locale || NarrowIsUtf8()) {
    if (Options.Command == TCommand::Time && Options.TimeStyle2) {
      // Time style two is style one through the window's alias list.
      auto List = std::make_unique<TStringList>();
      List->SetCommaText(WideToNarrow(TimeAliasText));
      FStyle2 = std::make_unique<TCnDigits>();
      FStyle2->SetAlias(List.get());
    }
  }

  /// Appends the conversion of Value (without its line end) to Out, or says why there is none.
  /// Caution: set when the value converted but may be meant otherwise.
  std::optional<TValueError> Convert(std::string_view Given, TOutBuffer& Out, std::optional<TValueError>& Caution) {
    Caution.reset();
    if (FOptions.Command == TCommand::Amount && Utf8() && FOptions.Forms.Script == TCnScript::Simplified) {
      // The usual batch, an amount in the strict form, straight to its text.
      Currency C;
      if (!TCnFigures::ReadAmount(Given, C)) {
        if (C.Scaled() % 100 != 0) return Amount(Given, Out, Caution);  // to be told of its fraction of a fen
        Out.Commit(TCnDigits::CurrencyToCnUpperTo({Out.Room(TCnDigits::CnMaxUtf8Bytes), TCnDigits::CnMaxUtf8Bytes},
                                                  FOptions.Guarded, C));
        return std::nullopt;
      }
    }
    std::string Converted;
    if (auto Bad = ToUtf8(Given, Converted)) return Bad;
    const std::string_view Utf8 = Converted.empty() ? Given : std::string_view(Converted);
    std::size_t Lead = 0;
    const std::string_view Value = MayBeBlank(Utf8) ? Trim(Utf8, Lead) : Utf8;
    auto Error = ConvertTrimmed(Value, Out, Caution);
    const std::size_t Blanks = Error || Caution ? TCharacters::Count(Utf8.substr(0, Lead)) : 0;
    if (Error) Error->Position += Blanks;
    if (Caution) Caution->Position += Blanks;
    return Error;
  }

  /// Given as UTF-8: left as it is (Converted stays empty) when it is UTF-8
  /// already, converted from the locale's encoding with --locale; an error
  /// at the first bytes that do not decode.
  std::optional<TValueError> ToUtf8(std::string_view Given, std::string& Converted) const {
    unsigned Bits = 0;  // no branch a byte: this runs for every value
    for (const char C : Given) Bits |= static_cast<unsigned char>(C);
    if (Bits < 0x80) return std::nullopt;
    if (!FUtf8Input) {
      std::optional<TValueError> Bad;
      std::size_t Chars = 0;
      ForEachNarrowChar(Given, [&](const TNarrowChar& Char) {
        if (Bad) return;
        if (!Char.Decoded()) {
          Bad = TValueError{Chars + 1, "byte " + Hex(static_cast<unsigned char>(Char.Bytes[0]), 2) +
                                           " does not decode in the locale's encoding"};
          return;
        }
        Converted += WideToUtf8(Char.Wide);
        ++Chars;
      });
      return Bad;
    }
    for (std::size_t I = 0; I < Given.size();) {
      std::size_t N = 0;
      DecodeAt(Given, I, N);
      if (N > 0) {
        I += N;
        continue;
      }
      TValueError Bad{TCharacters::Count(Given.substr(0, I)) + 1, "bytes " + BadBytes(Given, I) + " are not UTF-8"};
      if (const auto Gbk = GbkToUtf8(Given); Gbk && !HasPrivateUse(*Gbk)) {
        // The reading in full, or its first 40 characters.
        std::size_t Cut = 0;
        for (std::size_t Chars = 0; Cut < Gbk->size() && Chars < 40; ++Chars) {
          std::size_t Length = 0;
          DecodeAt(*Gbk, Cut, Length);
          Cut += Length ? Length : 1;
        }
        Bad.Message += "; as GBK the value reads '" + Gbk->substr(0, Cut) + (Cut < Gbk->size() ? "…" : "") +
                       "': for text in GBK, run under a GBK locale (zh_CN.GBK) with --locale";
      }
      return Bad;
    }
    return std::nullopt;
  }

  static TValueError FromFigure(std::string_view Value, const TCnFigureError& Error) {
    TValueError Out{TCharacters::Count(Value.substr(0, std::min(Error.Offset, Value.size()))) + 1, {}};
    if (Error.NamesChar) {
      Out.Message = "unexpected '";
      Out.Message += TCharacters::At(Value, Error.Offset);
      Out.Message += "': ";
    }
    Out.Message += Error.Message;
    return Out;
  }

 private:
  bool Utf8() const { return !FOptions.Locale; }

  std::optional<TValueError> PutText(const std::string& Text, TOutBuffer& Out, const char* Refused) {
    if (Text.empty()) return TValueError{1, Refused};
    Out.Put(Text);
    return std::nullopt;
  }

  std::optional<TValueError> ConvertTrimmed(std::string_view Value, TOutBuffer& Out,
                                            std::optional<TValueError>& Caution) {
    switch (FOptions.Command) {
      case TCommand::Number:
        return Number(Value, Out);
      case TCommand::Digits:
        return Digits(Value, Out);
      case TCommand::Date:
        return Date(Value, Out);
      case TCommand::Time:
        return Time(Value, Out);
      case TCommand::Amount:
        return Amount(Value, Out, Caution);
      case TCommand::Read:
        return Read(Value, Out, Caution);
      case TCommand::Check:
        break;
    }
    return TValueError{1, "no such command"};
  }

  std::optional<TValueError> Number(std::string_view Value, TOutBuffer& Out) {
    constexpr const char* kRefused = "out of range: numerals are written up to 8000000000000000000 in magnitude";
    if (Value.find('.') != std::string_view::npos || Value.find("．") != std::string_view::npos) {
      // A decimal: its digits as written, the sign in front.
      const bool Negative = !Value.empty() && Value.front() == '-';
      std::string Plain;
      if (auto Bad = TCnFigures::ReadDigitsAsWritten(Value.substr(Negative ? 1 : 0), Plain)) {
        Bad->Offset += Negative ? 1 : 0;
        return FromFigure(Value, *Bad);
      }
      const std::string Decimal = (Negative ? "-" : "") + Plain;
      const std::string Text = Utf8() ? TCnDigits::DecimalToCnUtf8(FOptions.Forms, Decimal)
                                      : TCnDigits::DecimalToCn(FOptions.Forms, Decimal);
      return PutText(Text, Out, "not a decimal as written (digits, one point, digits), or beyond 8000000000000000000");
    }
    std::int64_t N = 0;
    if (auto Bad = TCnFigures::ReadNumberAsWritten(Value, N)) return FromFigure(Value, *Bad);
    if (FOptions.Forms != TCnOptions{}) {
      const std::string Text = Utf8()
                                   ? TCnDigits::NumberToCnUtf8(FOptions.Forms, FOptions.UseLiang, FOptions.ShortTens, N)
                                   : TCnDigits::NumberToCn(FOptions.Forms, FOptions.UseLiang, FOptions.ShortTens, N);
      return PutText(Text, Out, kRefused);
    }
    if (!Utf8()) return PutText(TCnDigits::NumberToCnUpper(FOptions.UseLiang, FOptions.ShortTens, N), Out, kRefused);
    char* Room = Out.Room(TCnDigits::CnMaxUtf8Bytes);
    const std::size_t Length =
        TCnDigits::NumberToCnUpperTo({Room, TCnDigits::CnMaxUtf8Bytes}, FOptions.UseLiang, FOptions.ShortTens, N);
    if (Length == 0) return TValueError{1, kRefused};
    Out.Commit(Length);
    return std::nullopt;
  }

  std::optional<TValueError> Digits(std::string_view Value, TOutBuffer& Out) {
    std::string Plain;
    if (auto Bad = TCnFigures::ReadDigitsAsWritten(Value, Plain)) return FromFigure(Value, *Bad);
    return PutText(
        Utf8() ? TCnDigits::DigitsToCnUtf8(FOptions.Forms, Plain) : TCnDigits::DigitsToCn(FOptions.Forms, Plain), Out,
        "the digits could not be written");
  }

  std::optional<TValueError> Date(std::string_view Value, TOutBuffer& Out) {
    TCnDate D;
    if (auto Bad = TCnFigures::ReadDateAsWritten(Value, D)) return FromFigure(Value, *Bad);
    const TDateTime When = TCnFigures::DateToDateTime(D);
    const bool Digit = FOptions.DigitByDigitYear.value_or(FOptions.Bank);
    std::string Text;
    const TCnScript Script = FOptions.Forms.Script;
    if (FOptions.Bank)
      Text = Utf8() ? TCnDigits::DateToCnBankUtf8(Script, Digit, When) : TCnDigits::DateToCnBank(Script, Digit, When);
    else
      Text = Utf8() ? TCnDigits::DateToCnUtf8(FOptions.Forms, Digit, When)
                    : TCnDigits::DateToCn(FOptions.Forms, Digit, When);
    return PutText(Text, Out, "the date could not be written");
  }

  std::optional<TValueError> Time(std::string_view Value, TOutBuffer& Out) {
    TCnTimeOfDay T;
    if (auto Bad = TCnFigures::ReadTimeAsWritten(Value, T)) return FromFigure(Value, *Bad);
    const TDateTime When = TCnFigures::TimeToDateTime(T);
    std::string Text;
    if (FStyle2) {
      Text = FStyle2->ApplyAlias(TCnDigits::TimeToCnUpper(T.WithSeconds, When));
      if (Utf8() && !NarrowIsUtf8()) Text = WideToUtf8(NarrowToWide(Text));
    } else {
      Text = Utf8() ? TCnDigits::TimeToCnUtf8(FOptions.Forms, T.WithSeconds, When)
                    : TCnDigits::TimeToCn(FOptions.Forms, T.WithSeconds, When);
    }
    return PutText(Text, Out, "the time could not be written");
  }

  std::optional<TValueError> Amount(std::string_view Value, TOutBuffer& Out, std::optional<TValueError>& Caution) {
    Currency C;
    std::optional<TCnFigureError> Rounding;
    if (auto Bad = TCnFigures::ReadAmountAsWritten(Value, C, Rounding)) return FromFigure(Value, *Bad);
    if (Rounding) Caution = FromFigure(Value, *Rounding);
    constexpr const char* kRefused = "the amount could not be written";
    if (FOptions.Forms.Script == TCnScript::Traditional) {
      const TCnScript Script = FOptions.Forms.Script;
      return PutText(Utf8() ? TCnDigits::CurrencyToCnUtf8(Script, C) : TCnDigits::CurrencyToCn(Script, C), Out,
                     kRefused);
    }
    if (!Utf8()) return PutText(TCnDigits::CurrencyToCnUpper(FOptions.Guarded, C), Out, kRefused);
    char* Room = Out.Room(TCnDigits::CnMaxUtf8Bytes);
    const std::size_t Length = TCnDigits::CurrencyToCnUpperTo({Room, TCnDigits::CnMaxUtf8Bytes}, FOptions.Guarded, C);
    if (Length == 0) return TValueError{1, kRefused};
    Out.Commit(Length);
    return std::nullopt;
  }

  /// What a written (UTF-8) text holds, as the reader tells it by its marks.
  static TReadAs Detect(std::string_view Text) {
    switch (TCnReader::KindOfUtf8(Text)) {
      case TCnTextKind::Time:
        return TReadAs::Time;
      case TCnTextKind::Decimal:
        return TReadAs::Decimal;
      case TCnTextKind::Date:
        return TReadAs::Date;
      case TCnTextKind::Amount:
        return TReadAs::Amount;
      case TCnTextKind::Number:
        break;
    }
    return TReadAs::Number;
  }

  template <class T>
  std::optional<TValueError> Fail(const TCnReadResult<T>& Result) {
    return TValueError{Result.Error().Position == 0 ? 1 : Result.Error().Position, Result.Error().Message};
  }

  std::optional<TValueError> Read(std::string_view Value, TOutBuffer& Out, std::optional<TValueError>& Caution) {
    if (Value.empty()) return TValueError{1, "empty value"};
    switch (FOptions.As == TReadAs::Auto ? Detect(Value) : FOptions.As) {
      case TReadAs::Amount: {
        const auto R = TCnReader::CnToCurrencyUtf8(FOptions.Forms.Script, Value);
        if (!R) return Fail(R);
        Out.Put(TCnFigures::AmountText(R.Value()));
        Caution = CautionOf(R);
        break;
      }
      case TReadAs::Date: {
        const auto R = TCnReader::CnUpperToDateUtf8(Value);
        if (!R) return Fail(R);
        Out.Put(TCnFigures::DateText(R.Value()));
        Caution = CautionOf(R);
        break;
      }
      case TReadAs::Time: {
        const auto R = TCnReader::CnUpperToTimeUtf8(Value);
        if (!R) return Fail(R);
        Out.Put(TCnFigures::TimeText(R.Value()));
        Caution = CautionOf(R);
        break;
      }
      case TReadAs::Decimal: {
        const auto R = TCnReader::CnToDecimalUtf8(FOptions.Forms.Script, Value);
        if (!R) return Fail(R);
        Out.Put(R.Value());
        Caution = CautionOf(R);
        break;
      }
      case TReadAs::Number:
      case TReadAs::Auto: {
        const auto R = TCnReader::CnToNumberUtf8(FOptions.Forms.Script, Value);
        if (!R) return Fail(R);
        Out.Put(std::to_string(R.Value()));
        Caution = CautionOf(R);
        break;
      }
    }
    return std::nullopt;
  }

  const TOptions& FOptions;
  bool FUtf8Input;  // values come in UTF-8, not in another encoding of the locale
  std::unique_ptr<TCnDigits> FStyle2;
};

/// "cndigits: line 3, position 5: MESSAGE", or with "caution: " before a caution's message.
void Report(TCnToolStreams& Streams, std::string_view Where, std::size_t Number, const TValueError& Error,
            bool Caution = false) {
  std::string Line = "cndigits: ";
  Line += Where;
  if (Number > 0) Line += ' ' + std::to_string(Number);
  Line += ", position " + std::to_string(Error.Position) + ": " + (Caution ? "caution: " : "") + Error.Message + "\n";
  Streams.WriteError(Line);
}

int UsageError(TCnToolStreams& Streams, const std::string& Message) {
  Streams.WriteError("cndigits: " + Message + " (see cndigits --help)\n");
  return CnToolUsage;
}

/// Reads the command line into Options; a usage message otherwise.
std::optional<std::string> ParseArguments(std::span<const std::string_view> Args, TOptions& Options, bool& Help,
                                          bool& Version) {
  static constexpr std::pair<std::string_view, TCommand> kCommands[] = {
      {"number", TCommand::Number}, {"digits", TCommand::Digits}, {"date", TCommand::Date},  {"time", TCommand::Time},
      {"amount", TCommand::Amount}, {"read", TCommand::Read},     {"check", TCommand::Check}};
  std::optional<TCommand> Command;
  bool OptionsEnd = false;
  for (std::size_t I = 0; I < Args.size(); ++I) {
    const std::string_view Arg = Args[I];
    if (!OptionsEnd && (Arg == "-h" || Arg == "-v")) {
      (Arg == "-h" ? Help : Version) = true;
      continue;
    }
    if (OptionsEnd || !Arg.starts_with("--")) {
      if (Command) {
        Options.Values.push_back(Arg);
        continue;
      }
      const auto Found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [Arg](const auto& Entry) { return Entry.first == Arg; });
      if (Found == std::end(kCommands)) return "unknown command '" + std::string(Arg) + "'";
      Command = Found->second;
      continue;
    }
    if (Arg == "--") {
      OptionsEnd = true;
      continue;
    }
    std::string_view Name = Arg, Value;
    bool HasValue = false;
    if (const auto Equals = Arg.find('='); Equals != std::string_view::npos) {
      Name = Arg.substr(0, Equals), Value = Arg.substr(Equals + 1), HasValue = true;
    }
    const auto TakeValue = [&]() -> bool {
      if (HasValue) return true;
      if (I + 1 >= Args.size()) return false;
      Value = Args[++I];
      return true;
    };
    static constexpr std::initializer_list<TCommand> kCsvCommands = {
        TCommand::Number, TCommand::Digits, TCommand::Date, TCommand::Time, TCommand::Amount, TCommand::Read};
    const auto Allowed = [&](std::initializer_list<TCommand> For) {
      return Command && std::find(For.begin(), For.end(), *Command) != For.end();
    };
    const auto Flag = [&](bool& Target) -> std::optional<std::string> {
      if (HasValue) return "option " + std::string(Name) + " takes no value";
      Target = true;
      return std::nullopt;
    };
    std::optional<std::string> Problem;
    if (Name == "--help") {
      Problem = Flag(Help);
    } else if (Name == "--version") {
      Problem = Flag(Version);
    } else if (Name == "--locale") {
      Problem = Flag(Options.Locale);
    } else if (Name == "--liang" && Allowed({TCommand::Number})) {
      Problem = Flag(Options.UseLiang);
    } else if (Name == "--short-tens" && Allowed({TCommand::Number})) {
      Problem = Flag(Options.ShortTens);
    } else if (Name == "--guarded" && Allowed({TCommand::Amount})) {
      Problem = Flag(Options.Guarded);
    } else if (Name == "--style" && Allowed({TCommand::Date, TCommand::Time})) {
      if (!TakeValue()) return "option --style needs a value";
      if (*Command == TCommand::Date && (Value == "normal" || Value == "bank"))
        Options.Bank = Value == "bank";
      else if (*Command == TCommand::Time && (Value == "1" || Value == "2"))
        Options.TimeStyle2 = Value == "2";
      else
        return "unknown style '" + std::string(Value) + "'";
    } else if (Name == "--year" && Allowed({TCommand::Date})) {
      if (!TakeValue() || (Value != "whole" && Value != "digits")) return "option --year takes whole or digits";
      Options.DigitByDigitYear = Value == "digits";
    } else if (Name == "--csv" && Allowed(kCsvCommands)) {
      if (!TakeValue() || Value.empty()) return "option --csv needs a COLUMN";
      Options.CsvColumn = Value;
    } else if (Name == "--header" && Allowed(kCsvCommands)) {
      Problem = Flag(Options.Header);
    } else if (Name == "--delimiter" && Allowed(kCsvCommands)) {
      if (!TakeValue()) return "option --delimiter needs a value";
      if (Value == "tab" || Value == "\\t") Value = "\t";
      if (Value.size() != 1 || Value[0] == '"' || Value[0] == '\r' || Value[0] == '\n' ||
          static_cast<unsigned char>(Value[0]) >= 0x80)
        return "option --delimiter takes one character, such as ';' or tab";
      Options.Delimiter = Value[0];
    } else if (Name == "--as" && Allowed({TCommand::Read})) {
      if (!TakeValue()) return "option --as needs a value";
      if (Value == "amount")
        Options.As = TReadAs::Amount;
      else if (Value == "number")
        Options.As = TReadAs::Number;
      else if (Value == "decimal")
        Options.As = TReadAs::Decimal;
      else if (Value == "date")
        Options.As = TReadAs::Date;
      else if (Value == "time")
        Options.As = TReadAs::Time;
      else
        return "option --as takes amount, number, decimal, date or time";
    } else if (Name == "--script") {
      if (!TakeValue() || (Value != "simplified" && Value != "traditional"))
        return "option --script takes simplified or traditional";
      Options.Forms.Script = Value == "traditional" ? TCnScript::Traditional : TCnScript::Simplified;
    } else if (Name == "--case" && Allowed({TCommand::Number, TCommand::Digits, TCommand::Date, TCommand::Time})) {
      if (!TakeValue() || (Value != "upper" && Value != "lower")) return "option --case takes upper or lower";
      Options.Forms.Case = Value == "lower" ? TCnCase::Lower : TCnCase::Upper;
    } else {
      return "unknown option '" + std::string(Name) + "'" + (Command ? " for this command" : "");
    }
    if (Problem) return Problem;
  }
  if (Help || Version) return std::nullopt;
  if (!Command) return std::string("no command given");
  Options.Command = *Command;
  if (*Command == TCommand::Check && Options.Values.size() != 2) return std::string("check takes AMOUNT and TEXT");
  // The bank style is a cheque's, and the second time style the window's alias list.
  if (Options.Bank && Options.Forms.Case == TCnCase::Lower)
    return std::string("the bank style is written in financial numerals only (no --case lower)");
  if (Options.TimeStyle2 && Options.Forms != TCnOptions{})
    return std::string("time style 2 is the window's: it takes neither --script nor --case");
  if (Options.Guarded && Options.Forms.Script == TCnScript::Traditional)
    return std::string("--guarded is written in simplified characters only");
  if ((Options.Header || Options.Delimiter != ',') && !Options.CsvColumn)
    return std::string("--header and --delimiter go with --csv COLUMN");
  if (Options.CsvColumn) {
    if (!Options.Values.empty()) return std::string("--csv reads standard input: give no values");
    const std::string_view Column = *Options.CsvColumn;
    const bool Number = std::all_of(Column.begin(), Column.end(), [](char C) { return C >= '0' && C <= '9'; });
    if (!Options.Header && (!Number || Column.size() > 9 || std::stoul(std::string(Column)) == 0))
      return "the COLUMN of --csv is a number from 1 (a name needs --header): '" + std::string(Column) + "'";
  }
  return std::nullopt;
}

int RunCheck(const TOptions& Options, TCnToolStreams& Streams) {
  // Both values in UTF-8, the locale's encoding converted, so that messages are UTF-8 like every other.
  const bool Narrow = Options.Locale && !NarrowIsUtf8();
  const std::string AmountUtf8 = Narrow ? WideToUtf8(NarrowToWide(Options.Values[0])) : std::string(Options.Values[0]);
  const std::string TextUtf8 = Narrow ? WideToUtf8(NarrowToWide(Options.Values[1])) : std::string(Options.Values[1]);
  std::size_t Lead = 0;
  const std::string_view AmountGiven = AmountUtf8;
  const std::string_view Amount = Trim(AmountGiven, Lead);
  Currency Expected;
  std::optional<TCnFigureError> Rounding;  // check compares to the fen anyway
  if (auto Bad = TCnFigures::ReadAmountAsWritten(Amount, Expected, Rounding)) {
    auto Error = TConverter::FromFigure(Amount, *Bad);
    Error.Position += TCharacters::Count(AmountGiven.substr(0, Lead));
    Report(Streams, "AMOUNT", 0, Error);
    return CnToolUsage;
  }
  const std::string_view Text = Trim(TextUtf8, Lead);
  const std::size_t Blanks = TCharacters::Count(std::string_view(TextUtf8).substr(0, Lead));
  const auto Read = TCnReader::CnToCurrencyUtf8(Options.Forms.Script, Text);
  if (!Read) {
    const std::size_t Position = std::max<std::size_t>(Read.Error().Position, 1);
    Report(Streams, "TEXT", 0, {Position + Blanks, Read.Error().Message});
    return CnToolBadValue;
  }
  // A text that reads with a caution (a bare 拾) is shown as read shows it.
  if (auto Caution = CautionOf(Read)) Report(Streams, "TEXT", 0, {Caution->Position + Blanks, Caution->Message}, true);
  if (Fen(Read.Value()) != Fen(Expected)) {
    // Named to the fen it was compared at, and as given when that has more places.
    const std::string ToTheFen = TCnFigures::AmountText(Currency::FromScaled(Fen(Expected) * 100));
    const std::string Given = TCnFigures::AmountText(Expected);
    Streams.WriteError("cndigits: the text reads " + TCnFigures::AmountText(Read.Value()) + ", not " + ToTheFen +
                       (Given == ToTheFen ? "" : " (" + Given + " to the fen)") + "\n");
    return CnToolOtherAmount;
  }
  return Read.HasCaution() ? CnToolCaution : CnToolOk;
}

/// How reading standard input ended.
enum class TInputEnd { Done, Stopped, Failed };

/// Standard input cut into units (lines, records) by Split(Rest, AtEnd): the
/// length of the unit at the front of Rest, 0 when it goes on beyond the
/// bytes read so far (at the end, all of Rest). Visit(Unit) returns false to stop.
template <class TSplit, class TVisit>
TInputEnd ReadUnits(TCnToolStreams& Streams, TSplit&& Split, TVisit&& Visit) {
  std::vector<char> Buffer(std::size_t{1} << 20);
  std::size_t Held = 0;
  for (;;) {
    if (Held == Buffer.size()) Buffer.resize(Buffer.size() * 2);  // a unit longer than the buffer
    std::size_t Got = 0;
    if (!Streams.ReadInput({Buffer.data() + Held, Buffer.size() - Held}, Got)) return TInputEnd::Failed;
    const bool AtEnd = Got == 0;
    std::string_view Rest(Buffer.data(), Held + Got);
    while (!Rest.empty()) {
      const std::size_t N = Split(Rest, AtEnd);
      if (N == 0) break;
      if (!Visit(Rest.substr(0, N))) return TInputEnd::Stopped;
      Rest.remove_prefix(N);
    }
    if (AtEnd) return TInputEnd::Done;
    Held = Rest.size();
    std::memmove(Buffer.data(), Rest.data(), Held);
  }
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

int OutputFailed(TCnToolStreams& Streams) {
  const std::string Reason = Streams.FailureReason();
  Streams.WriteError("cndigits: the output could not be written" + (Reason.empty() ? "" : ": " + Reason) + "\n");
  return CnToolUsage;
}

int InputFailed(TCnToolStreams& Streams, std::size_t LineNumber) {
  const std::string Reason = Streams.FailureReason();
  Streams.WriteError("cndigits: standard input could not be read after line " + std::to_string(LineNumber) +
                     (Reason.empty() ? "" : ": " + Reason) + "\n");
  return CnToolUsage;
}

int RunValues(const TOptions& Options, TCnToolStreams& Streams) {
  TConverter Converter(Options);
  TOutBuffer Out(Streams);
  bool AllGood = true, Cautioned = false;
  std::optional<TValueError> Caution;
  const auto One = [&](std::string_view Value, std::string_view Where, std::size_t Number, std::string_view End) {
    if (auto Error = Converter.Convert(Value, Out, Caution)) {
      Report(Streams, Where, Number, *Error);
      AllGood = false;
    } else if (Caution) {
      Report(Streams, Where, Number, *Caution, true);
      Cautioned = true;
    }
    if (End.size() == 1)
      Out.Put(End[0]);
    else
      Out.Put(End);
    return !Out.Failed();
  };
  if (!Options.Values.empty()) {
    for (std::size_t I = 0; I < Options.Values.size(); ++I)
      if (!One(Options.Values[I], "argument", I + 1, "\n")) break;
  } else {
    // One value a line, its line end kept (LF or CR LF); the last line may
    // lack its line end and gets the first line's. A byte-order mark before
    // the first line is no part of it.
    std::size_t LineNumber = 0;
    std::string_view FirstEnd = "\n";
    const auto Split = [](std::string_view Rest, bool AtEnd) -> std::size_t {
      const auto* Stop = static_cast<const char*>(std::memchr(Rest.data(), '\n', Rest.size()));
      return Stop ? static_cast<std::size_t>(Stop - Rest.data()) + 1 : AtEnd ? Rest.size() : 0;
    };
    const auto Visit = [&](std::string_view Line) {
      if (LineNumber > 0 && Line.size() >= 2 && Line.back() == '\n' && Line[Line.size() - 2] != '\r')
        return One(Line.substr(0, Line.size() - 1), "line", ++LineNumber, "\n");  // the usual line, told quickly
      if (LineNumber == 0 && Line.starts_with(kByteOrderMark)) Line.remove_prefix(kByteOrderMark.size());
      std::string_view End = FirstEnd;
      if (Line.ends_with('\n')) {
        Line.remove_suffix(1);
        End = Line.ends_with('\r') ? (Line.remove_suffix(1), std::string_view("\r\n")) : std::string_view("\n");
        if (LineNumber == 0) FirstEnd = End;
      }
      return One(Line, "line", ++LineNumber, End);
    };
    if (ReadUnits(Streams, Split, Visit) == TInputEnd::Failed) {
      if (!Out.Flush()) return OutputFailed(Streams);
      return InputFailed(Streams, LineNumber);  // what was read so far keeps its lines
    }
  }
  if (!Out.Flush()) return OutputFailed(Streams);
  return !AllGood ? CnToolBadValue : Cautioned ? CnToolCaution : CnToolOk;
}

/// One record of a CSV file (RFC 4180) as it stands in the file.
struct TCsvRecord {
  std::string_view Body;     // the record without its line end
  std::string_view LineEnd;  // "\r\n", "\n", or empty at the end of the input
};

/// The fields of a CSV record, unquoted; quoting is RFC 4180's, with what
/// spreadsheets write besides: text after a closing quote belongs to the field,
/// a quote inside an unquoted field is a character like any other.
class TCsvFields {
 public:
  TCsvFields(std::string_view Body, char Delimiter) {
    std::string Field;
    enum { Start, Plain, Quoted, AfterQuote } State = Start;
    for (std::size_t I = 0; I < Body.size(); ++I) {
      const char C = Body[I];
      if (State == Quoted) {
        if (C != '"') {
          Field += C;
        } else if (I + 1 < Body.size() && Body[I + 1] == '"') {
          Field += '"', ++I;
        } else {
          State = AfterQuote;
        }
      } else if (C == Delimiter) {
        FFields.push_back(std::move(Field));
        Field.clear();
        State = Start;
      } else if (State == Start && C == '"') {
        State = Quoted;
      } else {
        Field += C;
        State = Plain;
      }
    }
    FFields.push_back(std::move(Field));
  }
  std::size_t Count() const { return FFields.size(); }
  const std::string& operator[](std::size_t I) const { return FFields[I]; }

 private:
  std::vector<std::string> FFields;
};

/// Field Index of a CSV record (as TCsvFields reads it) without taking the
/// record apart: a view into Body when the field is unquoted, else unquoted
/// into Scratch; nothing when the record has fewer fields (Count: how many).
std::optional<std::string_view> CsvField(std::string_view Body, char Delimiter, std::size_t Index, std::string& Scratch,
                                         std::size_t& Count) {
  std::size_t Start = 0, Field = 0;
  for (;;) {
    // The field at Start runs to the next delimiter outside quotes.
    std::size_t End = Start;
    bool Quoted = Start < Body.size() && Body[Start] == '"';
    if (Quoted) {
      for (End = Start + 1; End < Body.size(); ++End) {
        if (Body[End] != '"') continue;
        if (End + 1 < Body.size() && Body[End + 1] == '"') {
          ++End;
          continue;
        }
        break;
      }
    }
    const std::size_t Stop = Body.find(Delimiter, std::min(End, Body.size()));
    End = Stop == std::string_view::npos ? Body.size() : Stop;
    if (Field == Index) {
      const std::string_view Raw = Body.substr(Start, End - Start);
      std::optional<std::string_view> Found = Raw;
      if (Quoted) {
        const TCsvFields Parsed(Raw, Delimiter);  // the one field, unquoted
        Scratch = Parsed[0];
        Found = Scratch;
      }
      // Count the rest only for a record too short, which this one is not.
      Count = Index + 1;
      return Found;
    }
    ++Field;
    if (End >= Body.size()) break;
    Start = End + 1;
  }
  Count = Field;
  return std::nullopt;
}

/// The field of a header record to put after it: NAME（大写）, quoted when it must be.
std::string CsvHeaderField(std::string_view Name, char Delimiter) {
  std::string Field(Name);
  Field += "（大写）";
  if (Field.find_first_of(std::string{'"', '\r', '\n', Delimiter}) == std::string::npos) return Field;
  std::string Quoted = "\"";
  for (const char C : Field) Quoted += C == '"' ? std::string("\"\"") : std::string(1, C);
  return Quoted + '"';
}

int RunCsv(const TOptions& Options, TCnToolStreams& Streams) {
  TConverter Converter(Options);
  TOutBuffer Out(Streams);
  bool AllGood = true, Cautioned = false, First = true;
  std::optional<TValueError> Caution;
  std::size_t Column = 0;  // 0-based, once known
  const std::string_view Given = *Options.CsvColumn;
  const bool ByNumber = std::all_of(Given.begin(), Given.end(), [](char C) { return C >= '0' && C <= '9'; });
  if (!Options.Header) Column = std::stoul(std::string(Given)) - 1;
  std::size_t LineNumber = 1;  // where the record starts
  std::optional<int> Refused;
  const char Delimiter = Options.Delimiter;
  bool Unclosed = false;  // the last record ends inside a quoted field
  std::string Scratch;    // a quoted field, unquoted
  const auto Split = [Delimiter, &Unclosed, &First](std::string_view Rest, bool AtEnd) -> std::size_t {
    // Quotes decide where a record ends: a line end inside a quoted field is part of it.
    bool Quoted = false, FieldStart = true;
    std::size_t I = 0;
    if (First && kByteOrderMark.starts_with(Rest.substr(0, kByteOrderMark.size()))) {
      if (Rest.size() < kByteOrderMark.size() && !AtEnd) return 0;  // a byte-order mark, or not
      I = std::min(Rest.size(), kByteOrderMark.size());
    }
    // Most records have no quote before their line end: that line end ends them.
    const char* const From = Rest.data() + I;
    if (const auto* Stop = static_cast<const char*>(std::memchr(From, '\n', Rest.size() - I));
        Stop && !std::memchr(From, '"', static_cast<std::size_t>(Stop - From)))
      return static_cast<std::size_t>(Stop - Rest.data()) + 1;
    for (; I < Rest.size(); ++I) {
      const char C = Rest[I];
      if (Quoted) {
        if (C == '"') {
          if (I + 1 == Rest.size() && !AtEnd) return 0;  // a doubled quote may follow
          if (I + 1 < Rest.size() && Rest[I + 1] == '"')
            ++I;
          else
            Quoted = false;
        }
        continue;
      }
      if (C == '\n') return I + 1;
      Quoted = C == '"' && FieldStart;
      FieldStart = C == Delimiter;
    }
    Unclosed = Quoted;
    return AtEnd ? Rest.size() : 0;
  };
  const auto Visit = [&](std::string_view Unit) {
    TCsvRecord Record{Unit, {}};
    Record.LineEnd = {};
    if (Record.Body.ends_with('\n')) {
      Record.Body.remove_suffix(1);
      Record.LineEnd = "\n";
      if (Record.Body.ends_with('\r')) Record.Body.remove_suffix(1), Record.LineEnd = "\r\n";
    }
    const std::size_t Lines = static_cast<std::size_t>(std::count(Unit.begin(), Unit.end(), '\n'));
    std::string_view Fields = Record.Body;
    if (First && Fields.starts_with(kByteOrderMark)) Fields.remove_prefix(kByteOrderMark.size());
    if (Record.Body.empty()) {  // a blank line holds no record
      Out.Put(Record.LineEnd);
      LineNumber += Lines;
      First = false;
      return !Out.Failed();
    }
    if (First && Options.Header) {
      const TCsvFields Parsed(Fields, Delimiter);
      std::size_t Found = 0;
      while (Found < Parsed.Count() && Parsed[Found] != Given) ++Found;
      if (Found == Parsed.Count() && ByNumber && Given.size() <= 9 && std::stoul(std::string(Given)) >= 1)
        Found = std::stoul(std::string(Given)) - 1;
      if (Found >= Parsed.Count()) {
        Streams.WriteError("cndigits: line 1: the header has no column '" + std::string(Given) + "'\n");
        Refused = CnToolUsage;
        return false;
      }
      Column = Found;
      Out.Put(Record.Body);
      Out.Put(Delimiter);
      Out.Put(CsvHeaderField(Parsed[Column], Delimiter));
    } else {
      Out.Put(Record.Body);
      Out.Put(Delimiter);
      const auto Where = [&LineNumber] { return "line " + std::to_string(LineNumber) + ", column"; };
      std::size_t Count = 0;
      const auto Field = CsvField(Fields, Delimiter, Column, Scratch, Count);
      if (!Field) {
        Streams.WriteError("cndigits: " + Where() + " " + std::to_string(Column + 1) + ": the record has only " +
                           std::to_string(Count) + (Count == 1 ? " field\n" : " fields\n"));
        AllGood = false;
      } else if (auto Error = Converter.Convert(*Field, Out, Caution)) {
        Report(Streams, Where(), Column + 1, *Error);
        AllGood = false;
      } else if (Caution) {
        Report(Streams, Where(), Column + 1, *Caution, true);
        Cautioned = true;
      }
    }
    // A quoted field still open at the end of the input took the rest of it.
    if (Unclosed && Record.LineEnd.empty()) {
      Streams.WriteError("cndigits: line " + std::to_string(LineNumber) +
                         ": a quoted field is not closed before the end of the input\n");
      AllGood = false;
    }
    Out.Put(Record.LineEnd);
    LineNumber += Lines;
    First = false;
    return !Out.Failed();
  };
  const TInputEnd End = ReadUnits(Streams, Split, Visit);
  if (Refused) return *Refused;
  if (End == TInputEnd::Failed) {
    if (!Out.Flush()) return OutputFailed(Streams);
    return InputFailed(Streams, LineNumber - 1);
  }
  if (!Out.Flush()) return OutputFailed(Streams);
  return !AllGood ? CnToolBadValue : Cautioned ? CnToolCaution : CnToolOk;
}

/// True when the locale's encoding holds every character the tool reads and writes.
bool EncodingHoldsNumerals() {
  static constexpr std::u16string_view kNumerals =
      u"零壹贰叁肆伍陆柒捌玖两拾佰仟万亿兆负点元圆角分整正年月日时秒一二三四五六七八九十";
  return NarrowToWide(WideToNarrow(kNumerals)) == kNumerals;
}

/// Standard error for people: invisible characters and bytes that are not
/// UTF-8 named (see Visible), in the locale's encoding with --locale.
class TMessageStreams final : public TCnToolStreams {
 public:
  TMessageStreams(TCnToolStreams& Streams, bool Narrow) : FStreams(Streams), FNarrow(Narrow) {}
  bool ReadInput(std::span<char> Out, std::size_t& Got) override { return FStreams.ReadInput(Out, Got); }
  bool WriteOutput(std::string_view Bytes) override { return FStreams.WriteOutput(Bytes); }
  std::string FailureReason() const override { return FStreams.FailureReason(); }
  void WriteError(std::string_view Text) override {
    const bool Line = Text.ends_with('\n');
    std::string Shown = Visible(Line ? Text.substr(0, Text.size() - 1) : Text);
    if (FNarrow) Shown = WideToNarrow(Utf8ToWide(Shown));
    if (Line) Shown += '\n';
    FStreams.WriteError(Shown);
  }

 private:
  TCnToolStreams& FStreams;
  bool FNarrow;
};

}  // namespace

int RunCnDigitsTool(std::span<const std::string_view> Args, TCnToolStreams& Given) {
  TOptions Options;
  bool Help = false, Version = false;
  TMessageStreams Plain(Given, false);
  if (auto Problem = ParseArguments(Args, Options, Help, Version)) return UsageError(Plain, *Problem);
  if (Help || Version) {
    const std::string_view Text = Help ? kUsage : "cndigits " CNDIGITS_VERSION "\n";
    return Given.WriteOutput(Text) ? CnToolOk : OutputFailed(Plain);
  }
  if (Options.Locale) {
    std::setlocale(LC_ALL, "");
    if (!EncodingHoldsNumerals()) {
      Plain.WriteError(
          "cndigits: the encoding of the locale cannot hold the numerals: use a UTF-8 or GBK locale, or leave out "
          "--locale for UTF-8\n");
      return CnToolUsage;
    }
  }
  TMessageStreams Streams(Given, Options.Locale && !NarrowIsUtf8());
  if (Options.Command == TCommand::Check) return RunCheck(Options, Streams);
  return Options.CsvColumn ? RunCsv(Options, Streams) : RunValues(Options, Streams);
}
