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
#include "UCnReader.h"
#include "UCnRules.h"
#include "UFrmMainLayout.h"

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
    "  number [--liang] [--short-tens] N   whole number: 2012 -> 贰仟零壹拾贰\n"
    "  digits D                           one numeral per digit: 2012 -> 贰零壹贰\n"
    "  date [--style normal|bank] [--year whole|digits] YYYY-MM-DD\n"
    "  time [--style 1|2] HH:MM:SS | HH:MM\n"
    "  amount [--guarded] A               money: 1234.56 -> 壹仟贰佰叁拾肆元伍角陆分;\n"
    "                                     --guarded writes every 零 the rules allow\n"
    "                                     (107000 -> 壹拾万零柒仟元整)\n"
    "  read [--as amount|number|date|time] TEXT\n"
    "                                     the value of a written text, as the\n"
    "                                     commands above take it\n"
    "  check AMOUNT TEXT                  exit 0 when TEXT is AMOUNT to the fen, 1\n"
    "                                     when it is another amount, 2 when it does\n"
    "                                     not read, 4 when it is AMOUNT with a caution\n"
    "\n"
    "Without VALUEs, each line of standard input is one value. A value that does\n"
    "not convert leaves its output line empty and is reported on standard error.\n"
    "A text read with a caution (兆 without a 万亿 group, 10^12 for some writers;\n"
    "an amount with 拾 for 壹拾) prints its value and the caution on standard error.\n"
    "Exit status: 0 all converted, 2 some value did not, 3 bad command line or\n"
    "input or output that failed, 4 all converted but some with a caution.\n"
    "\n"
    "  --locale    read and write the encoding of the user's locale, not UTF-8\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "See cndigits(1).\n";

enum class TCommand { Number, Digits, Date, Time, Amount, Read, Check };
enum class TReadAs { Auto, Amount, Number, Date, Time };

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
  std::vector<std::string_view> Values;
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

/// Counts characters and finds them in the text of the tool's encoding.
class TCharacters {
 public:
  explicit TCharacters(bool Utf8) : FUtf8(Utf8) {}
  /// Characters in Bytes (a byte that does not decode counts as one).
  std::size_t Count(std::string_view Bytes) const {
    if (FUtf8) {
      return static_cast<std::size_t>(std::count_if(
          Bytes.begin(), Bytes.end(), [](char B) { return (static_cast<unsigned char>(B) & 0xC0) != 0x80; }));
    }
    std::size_t N = 0;
    ForEachNarrowChar(Bytes, [&N](const TNarrowChar&) { ++N; });
    return N;
  }
  /// The whole character that begins at or covers byte Offset of Text.
  std::string_view At(std::string_view Text, std::size_t Offset) const {
    if (FUtf8) {
      while (Offset > 0 && (static_cast<unsigned char>(Text[Offset]) & 0xC0) == 0x80) --Offset;
      std::size_t End = Offset + 1;
      while (End < Text.size() && (static_cast<unsigned char>(Text[End]) & 0xC0) == 0x80) ++End;
      return Text.substr(Offset, End - Offset);
    }
    std::string_view Found;
    ForEachNarrowChar(Text, [&](const TNarrowChar& Char) {
      const auto Begin = static_cast<std::size_t>(Char.Bytes.data() - Text.data());
      if (Found.empty() && Offset < Begin + Char.Bytes.size()) Found = Char.Bytes;
    });
    return Found;
  }

 private:
  bool FUtf8;
};

/// Strips blanks (space, tab, carriage return) from both ends; Lead: how many went from the front.
std::string_view Trim(std::string_view Text, std::size_t& Lead) {
  const auto Blank = [](char C) { return C == ' ' || C == '\t' || C == '\r'; };
  Lead = 0;
  while (Lead < Text.size() && Blank(Text[Lead])) ++Lead;
  std::size_t End = Text.size();
  while (End > Lead && Blank(Text[End - 1])) --End;
  return Text.substr(Lead, End - Lead);
}

/// Rounds to whole fen as the amount speller does: halves away from zero.
std::int64_t Fen(Currency Value) {
  const auto F = static_cast<std::int64_t>(cnrules::FenOf(Value.Scaled()));
  return Value.Scaled() < 0 ? -F : F;
}

/// The caution a text read with, if any, as the tool reports it.
template <class T>
std::optional<TValueError> CautionOf(const TCnReadResult<T>& Result) {
  if (!Result.HasCaution()) return std::nullopt;
  return TValueError{std::max<std::size_t>(Result.Caution().Position, 1), Result.Caution().Message};
}

class TConverter {
 public:
  explicit TConverter(const TOptions& Options) : FOptions(Options), FChars(!Options.Locale) {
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
    std::size_t Lead = 0;
    const std::string_view Value = Trim(Given, Lead);
    Caution.reset();
    auto Error = ConvertTrimmed(Value, Out, Caution);
    const std::size_t Blanks = Error || Caution ? FChars.Count(Given.substr(0, Lead)) : 0;
    if (Error) Error->Position += Blanks;
    if (Caution) Caution->Position += Blanks;
    return Error;
  }

  TValueError FromFigure(std::string_view Value, const TCnFigureError& Error) const {
    TValueError Out{FChars.Count(Value.substr(0, std::min(Error.Offset, Value.size()))) + 1, {}};
    if (Error.NamesChar) {
      Out.Message = "unexpected '";
      Out.Message += FChars.At(Value, Error.Offset);
      Out.Message += "': ";
    }
    Out.Message += Error.Message;
    return Out;
  }

  const TCharacters& Characters() const { return FChars; }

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
        return Amount(Value, Out);
      case TCommand::Read:
        return Read(Value, Out, Caution);
      case TCommand::Check:
        break;
    }
    return TValueError{1, "no such command"};
  }

  std::optional<TValueError> Number(std::string_view Value, TOutBuffer& Out) {
    std::int64_t N = 0;
    if (auto Bad = TCnFigures::ReadNumber(Value, N)) return FromFigure(Value, *Bad);
    constexpr const char* kRefused = "out of range: numerals are written up to 8000000000000000000 in magnitude";
    if (!Utf8()) return PutText(TCnDigits::NumberToCnUpper(FOptions.UseLiang, FOptions.ShortTens, N), Out, kRefused);
    char* Room = Out.Room(TCnDigits::CnMaxUtf8Bytes);
    const std::size_t Length =
        TCnDigits::NumberToCnUpperTo({Room, TCnDigits::CnMaxUtf8Bytes}, FOptions.UseLiang, FOptions.ShortTens, N);
    if (Length == 0) return TValueError{1, kRefused};
    Out.Commit(Length);
    return std::nullopt;
  }

  std::optional<TValueError> Digits(std::string_view Value, TOutBuffer& Out) {
    if (Value.empty()) return TValueError{1, "empty value"};
    const auto Bad = std::find_if(Value.begin(), Value.end(), [](char C) { return (C < '0' || C > '9') && C != '.'; });
    if (Bad != Value.end()) {
      return FromFigure(Value, {static_cast<std::size_t>(Bad - Value.begin()), "digits are 0 to 9 and '.'", true});
    }
    return PutText(Utf8() ? TCnDigits::DigitsToCnUpperUtf8(Value) : TCnDigits::DigitsToCnUpper(Value), Out,
                   "the digits could not be written");
  }

  std::optional<TValueError> Date(std::string_view Value, TOutBuffer& Out) {
    TCnDate D;
    if (auto Bad = TCnFigures::ReadDate(Value, D)) return FromFigure(Value, *Bad);
    const TDateTime When = TCnFigures::DateToDateTime(D);
    const bool Digit = FOptions.DigitByDigitYear.value_or(FOptions.Bank);
    std::string Text;
    if (FOptions.Bank)
      Text = Utf8() ? TCnDigits::DateToCnBankUtf8(Digit, When) : TCnDigits::DateToCnBank(Digit, When);
    else
      Text = Utf8() ? TCnDigits::DateToCnUpperUtf8(Digit, When) : TCnDigits::DateToCnUpper(Digit, When);
    return PutText(Text, Out, "the date could not be written");
  }

  std::optional<TValueError> Time(std::string_view Value, TOutBuffer& Out) {
    TCnTimeOfDay T;
    if (auto Bad = TCnFigures::ReadTime(Value, T)) return FromFigure(Value, *Bad);
    const TDateTime When = TCnFigures::TimeToDateTime(T);
    std::string Text;
    if (FStyle2) {
      Text = FStyle2->ApplyAlias(TCnDigits::TimeToCnUpper(T.WithSeconds, When));
      if (Utf8() && !NarrowIsUtf8()) Text = WideToUtf8(NarrowToWide(Text));
    } else {
      Text = Utf8() ? TCnDigits::TimeToCnUpperUtf8(T.WithSeconds, When) : TCnDigits::TimeToCnUpper(T.WithSeconds, When);
    }
    return PutText(Text, Out, "the time could not be written");
  }

  std::optional<TValueError> Amount(std::string_view Value, TOutBuffer& Out) {
    Currency C;
    if (auto Bad = TCnFigures::ReadAmount(Value, C)) return FromFigure(Value, *Bad);
    constexpr const char* kRefused = "the amount could not be written";
    if (!Utf8()) return PutText(TCnDigits::CurrencyToCnUpper(FOptions.Guarded, C), Out, kRefused);
    char* Room = Out.Room(TCnDigits::CnMaxUtf8Bytes);
    const std::size_t Length = TCnDigits::CurrencyToCnUpperTo({Room, TCnDigits::CnMaxUtf8Bytes}, FOptions.Guarded, C);
    if (Length == 0) return TValueError{1, kRefused};
    Out.Commit(Length);
    return std::nullopt;
  }

  /// What a written text holds, by its marks: 时, 点 or 秒 a time; 年 a date;
  /// 元, 圆, 角, 分, 整 or 正 an amount; anything else a whole number.
  TReadAs Detect(std::string_view Text) const {
    std::u16string Wide;
    if (!Utf8()) Wide = NarrowToWide(Text);
    const auto Has = [&](std::u16string_view Marks) {
      if (!Utf8()) return Wide.find_first_of(Marks) != std::u16string::npos;
      return std::any_of(Marks.begin(), Marks.end(), [&](char16_t Mark) {
        const char Bytes[3] = {static_cast<char>(0xE0 | (Mark >> 12)), static_cast<char>(0x80 | ((Mark >> 6) & 0x3F)),
                               static_cast<char>(0x80 | (Mark & 0x3F))};  // every mark takes three bytes
        return Text.find(std::string_view(Bytes, 3)) != std::string_view::npos;
      });
    };
    if (Has(u"时点秒")) return TReadAs::Time;
    if (Has(u"年")) return TReadAs::Date;
    if (Has(u"元圆角分整正")) return TReadAs::Amount;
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
        const auto R = Utf8() ? TCnReader::CnUpperToCurrencyUtf8(Value) : TCnReader::CnUpperToCurrency(Value);
        if (!R) return Fail(R);
        Out.Put(TCnFigures::AmountText(R.Value()));
        Caution = CautionOf(R);
        break;
      }
      case TReadAs::Date: {
        const auto R = Utf8() ? TCnReader::CnUpperToDateUtf8(Value) : TCnReader::CnUpperToDate(Value);
        if (!R) return Fail(R);
        Out.Put(TCnFigures::DateText(R.Value()));
        Caution = CautionOf(R);
        break;
      }
      case TReadAs::Time: {
        const auto R = Utf8() ? TCnReader::CnUpperToTimeUtf8(Value) : TCnReader::CnUpperToTime(Value);
        if (!R) return Fail(R);
        Out.Put(TCnFigures::TimeText(R.Value()));
        Caution = CautionOf(R);
        break;
      }
      case TReadAs::Number:
      case TReadAs::Auto: {
        const auto R = Utf8() ? TCnReader::CnUpperToNumberUtf8(Value) : TCnReader::CnUpperToNumber(Value);
        if (!R) return Fail(R);
        Out.Put(std::to_string(R.Value()));
        Caution = CautionOf(R);
        break;
      }
    }
    return std::nullopt;
  }

  const TOptions& FOptions;
  TCharacters FChars;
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
    } else if (Name == "--as" && Allowed({TCommand::Read})) {
      if (!TakeValue()) return "option --as needs a value";
      if (Value == "amount")
        Options.As = TReadAs::Amount;
      else if (Value == "number")
        Options.As = TReadAs::Number;
      else if (Value == "date")
        Options.As = TReadAs::Date;
      else if (Value == "time")
        Options.As = TReadAs::Time;
      else
        return "option --as takes amount, number, date or time";
    } else {
      return "unknown option '" + std::string(Name) + "'" + (Command ? " for this command" : "");
    }
    if (Problem) return Problem;
  }
  if (Help || Version) return std::nullopt;
  if (!Command) return std::string("no command given");
  Options.Command = *Command;
  if (*Command == TCommand::Check && Options.Values.size() != 2) return std::string("check takes AMOUNT and TEXT");
  return std::nullopt;
}

int RunCheck(const TOptions& Options, TCnToolStreams& Streams) {
  TConverter Converter(Options);
  std::size_t Lead = 0;
  const std::string_view AmountGiven = Options.Values[0];
  const std::string_view Amount = Trim(AmountGiven, Lead);
  Currency Expected;
  if (auto Bad = TCnFigures::ReadAmount(Amount, Expected)) {
    auto Error = Converter.FromFigure(Amount, *Bad);
    Error.Position += Lead;
    Report(Streams, "AMOUNT", 0, Error);
    return CnToolUsage;
  }
  const std::string_view Text = Trim(Options.Values[1], Lead);
  const std::size_t Blanks = Converter.Characters().Count(Options.Values[1].substr(0, Lead));
  const auto Read = Options.Locale ? TCnReader::CnUpperToCurrency(Text) : TCnReader::CnUpperToCurrencyUtf8(Text);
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

int RunValues(const TOptions& Options, TCnToolStreams& Streams) {
  TConverter Converter(Options);
  TOutBuffer Out(Streams);
  bool AllGood = true, Cautioned = false;
  std::optional<TValueError> Caution;
  const auto One = [&](std::string_view Value, std::string_view Where, std::size_t Number) {
    if (auto Error = Converter.Convert(Value, Out, Caution)) {
      Report(Streams, Where, Number, *Error);
      AllGood = false;
    } else if (Caution) {
      Report(Streams, Where, Number, *Caution, true);
      Cautioned = true;
    }
    Out.Put('\n');
  };
  if (!Options.Values.empty()) {
    for (std::size_t I = 0; I < Options.Values.size(); ++I) One(Options.Values[I], "argument", I + 1);
  } else {
    // One value a line; the last line may lack its line end.
    std::vector<char> Buffer(std::size_t{1} << 20);
    std::size_t Held = 0, LineNumber = 0;
    for (;;) {
      if (Held == Buffer.size()) Buffer.resize(Buffer.size() * 2);  // a line longer than the buffer
      std::size_t Got = 0;
      if (!Streams.ReadInput({Buffer.data() + Held, Buffer.size() - Held}, Got)) {
        Out.Flush();  // what was read so far keeps its lines
        Streams.WriteError("cndigits: standard input could not be read after line " + std::to_string(LineNumber) +
                           "\n");
        return CnToolUsage;
      }
      if (Got == 0) break;
      const char* Begin = Buffer.data();
      const char* const End = Begin + Held + Got;
      for (const char* Line = Begin;;) {
        const auto* Stop = static_cast<const char*>(std::memchr(Line, '\n', static_cast<std::size_t>(End - Line)));
        if (!Stop) {
          Held = static_cast<std::size_t>(End - Line);
          std::memmove(Buffer.data(), Line, Held);
          break;
        }
        One({Line, static_cast<std::size_t>(Stop - Line)}, "line", ++LineNumber);
        Line = Stop + 1;
      }
    }
    if (Held > 0) One({Buffer.data(), Held}, "line", ++LineNumber);
  }
  if (!Out.Flush()) {
    Streams.WriteError("cndigits: the output could not be written\n");
    return CnToolUsage;
  }
  return !AllGood ? CnToolBadValue : Cautioned ? CnToolCaution : CnToolOk;
}

}  // namespace

int RunCnDigitsTool(std::span<const std::string_view> Args, TCnToolStreams& Streams) {
  TOptions Options;
  bool Help = false, Version = false;
  if (auto Problem = ParseArguments(Args, Options, Help, Version)) return UsageError(Streams, *Problem);
  if (Help || Version) {
    const std::string_view Text = Help ? kUsage : "cndigits " CNDIGITS_VERSION "\n";
    return Streams.WriteOutput(Text) ? CnToolOk : CnToolUsage;
  }
  if (Options.Locale) std::setlocale(LC_ALL, "");
  return Options.Command == TCommand::Check ? RunCheck(Options, Streams) : RunValues(Options, Streams);
}
