#include "UCnBindings.h"

#include <memory>

#include "Classes.h"
#include "TextEncoding.h"
#include "UCnDigits.h"
#include "UCnFigures.h"
#include "UCnRules.h"
#include "Utf8Char.h"

namespace {

/// The length of the character at the front of Text: a whole UTF-8 sequence,
/// or one byte that does not decode.
std::size_t CharLength(std::string_view Text) {
  char32_t C = 0;
  const std::size_t Length = DecodeUtf8Char(reinterpret_cast<const unsigned char*>(Text.data()), Text.size(), C);
  return Length == 0 ? 1 : Length;
}

/// The characters of Text, counted as the reader counts them.
std::size_t CharCount(std::string_view Text) {
  std::size_t Count = 0;
  for (std::size_t At = 0; At < Text.size(); At += CharLength(Text.substr(At))) ++Count;
  return Count;
}

/// A character that cannot be shown between quotes, named as the command line
/// names it: U+001A (Ctrl-Z), U+00A0 (no-break space); nullopt for any other.
std::optional<std::string> CodePointName(char32_t C) {
  if (TCnFigures::CharName(C) == nullptr && C >= 0x20 && C != 0x7F) return std::nullopt;
  return TCnFigures::CodePointName(C);
}

/// A figure's error as a caller sees it: the 1-based character, and the
/// character found there named when the message is about it.
TCnReadError FromFigure(std::string_view Figure, const TCnFigureError& Error) {
  const std::size_t Offset = Error.Offset < Figure.size() ? Error.Offset : Figure.size();
  TCnReadError Out{CharCount(Figure.substr(0, Offset)) + 1, {}};
  if (Error.NamesChar && Offset < Figure.size()) {
    const std::string_view Char = Figure.substr(Offset, CharLength(Figure.substr(Offset)));
    char32_t C = 0;
    const bool Decoded = DecodeUtf8Char(reinterpret_cast<const unsigned char*>(Char.data()), Char.size(), C) != 0;
    const auto Name = Decoded ? CodePointName(C) : std::nullopt;
    Out.Message = Name ? "unexpected " + *Name + ": " : "unexpected '" + std::string(Char) + "': ";
  }
  Out.Message += Error.Message;
  return Out;
}

TCnReadResult<std::string> Spelled(std::string Text, const char* Refused) {
  if (Text.empty()) return TCnReadResult<std::string>::Failure({1, Refused});
  return TCnReadResult<std::string>::Success(std::move(Text));
}

template <class T>
TCnReadResult<TCnReading> Reading(const TCnReadResult<T>& Result, TCnKind Kind, std::string Value) {
  TCnReading Out{Kind, std::move(Value)};
  if (Result.HasCaution()) return TCnReadResult<TCnReading>::Success(std::move(Out), Result.Caution());
  return TCnReadResult<TCnReading>::Success(std::move(Out));
}

template <class T>
TCnReadResult<TCnReading> Failed(const TCnReadResult<T>& Result) {
  TCnReadError Error = Result.Error();
  if (Error.Position == 0) Error.Position = 1;
  return TCnReadResult<TCnReading>::Failure(std::move(Error));
}

/// Whole fen, halves away from zero, as the amount speller rounds.
std::int64_t Fen(Currency Value) { return cnrules::SignedFenOf(Value.Scaled()); }

}  // namespace

TCnReadResult<std::string> TCnBindings::Number(std::string_view Figure, bool UseLiang, bool ShortTens,
                                               TCnOptions Options) {
  if (Figure.find('.') != std::string_view::npos || Figure.find("．") != std::string_view::npos) {
    // A decimal: its digits as written, the sign in front.
    const bool Negative = Figure.starts_with('-');
    std::string Plain;
    if (auto Bad = TCnFigures::ReadDigitsAsWritten(Figure.substr(Negative ? 1 : 0), Plain)) {
      Bad->Offset += Negative ? 1 : 0;
      return TCnReadResult<std::string>::Failure(FromFigure(Figure, *Bad));
    }
    return Spelled(TCnDigits::DecimalToCnUtf8(Options, (Negative ? "-" : "") + Plain),
                   "not a decimal as written (digits, one point, digits), or beyond 8000000000000000000");
  }
  std::int64_t Value = 0;
  if (auto Bad = TCnFigures::ReadNumberAsWritten(Figure, Value))
    return TCnReadResult<std::string>::Failure(FromFigure(Figure, *Bad));
  return Spelled(Options == TCnOptions{} ? TCnDigits::NumberToCnUpperUtf8(UseLiang, ShortTens, Value)
                                         : TCnDigits::NumberToCnUtf8(Options, UseLiang, ShortTens, Value),
                 "out of range: numerals are written up to 8000000000000000000 in magnitude");
}

int TCnBindings::NumberTo(std::span<char> Out, std::string_view Figure, bool UseLiang, bool ShortTens,
                          TCnOptions Options) {
  std::int64_t Value = 0;
  // A decimal, any other characters and every figure that does not read go through Number.
  if (Options != TCnOptions{} || Out.size() < TCnDigits::CnMaxUtf8Bytes || Figure.find('.') != std::string_view::npos ||
      TCnFigures::ReadNumberAsWritten(Figure, Value))
    return -1;
  const std::size_t Length = TCnDigits::NumberToCnUpperTo(Out, UseLiang, ShortTens, Value);
  return Length == 0 ? -1 : static_cast<int>(Length);  // 0: beyond the limit, Number's error
}

TCnReadResult<std::string> TCnBindings::Digits(std::string_view Text, TCnOptions Options) {
  std::string Ascii;
  if (auto Bad = TCnFigures::ReadDigitsAsWritten(Text, Ascii))
    return TCnReadResult<std::string>::Failure(FromFigure(Text, *Bad));
  return Spelled(TCnDigits::DigitsToCnUtf8(Options, Ascii), "the digits could not be written");
}

TCnReadResult<std::string> TCnBindings::Date(std::string_view Figure, bool Bank, std::optional<bool> DigitByDigitYear,
                                             TCnOptions Options) {
  TCnDate Day;
  if (auto Bad = TCnFigures::ReadDateAsWritten(Figure, Day))
    return TCnReadResult<std::string>::Failure(FromFigure(Figure, *Bad));
  const TDateTime When = TCnFigures::DateToDateTime(Day);
  const bool Digit = DigitByDigitYear.value_or(Bank);
  return Spelled(
      Bank ? TCnDigits::DateToCnBankUtf8(Options.Script, Digit, When) : TCnDigits::DateToCnUtf8(Options, Digit, When),
      "the date could not be written");
}

TCnReadResult<std::string> TCnBindings::Time(std::string_view Figure, bool Style2, TCnOptions Options) {
  TCnTimeOfDay Time;
  if (auto Bad = TCnFigures::ReadTimeAsWritten(Figure, Time))
    return TCnReadResult<std::string>::Failure(FromFigure(Figure, *Bad));
  const TDateTime When = TCnFigures::TimeToDateTime(Time);
  return Spelled(Style2 ? TCnDigits::TimeStyle2Utf8(Time.WithSeconds, When)
                        : TCnDigits::TimeToCnUtf8(Options, Time.WithSeconds, When),
                 "the time could not be written");
}

TCnReadResult<std::string> TCnBindings::Amount(std::string_view Figure, bool Guarded, TCnScript Script) {
  Currency Value;
  std::optional<TCnFigureError> Rounding;
  if (auto Bad = TCnFigures::ReadAmountAsWritten(Figure, Value, Rounding))
    return TCnReadResult<std::string>::Failure(FromFigure(Figure, *Bad));
  auto Text = Spelled(Script == TCnScript::Simplified ? TCnDigits::CurrencyToCnUpperUtf8(Guarded, Value)
                                                      : TCnDigits::CurrencyToCnUtf8(Script, Value),
                      "the amount could not be written");
  // A fraction of a fen is rounded to the fen, and said so.
  if (Text && Rounding) return TCnReadResult<std::string>::Success(Text.Value(), FromFigure(Figure, *Rounding));
  return Text;
}

int TCnBindings::AmountTo(std::span<char> Out, std::string_view Figure, bool Guarded, TCnScript Script) {
  Currency Value;
  std::optional<TCnFigureError> Rounding;
  if (Script != TCnScript::Simplified || Out.size() < TCnDigits::CnMaxUtf8Bytes ||
      TCnFigures::ReadAmountAsWritten(Figure, Value, Rounding) || Rounding)
    return -1;
  return static_cast<int>(TCnDigits::CurrencyToCnUpperTo(Out, Guarded, Value));  // every amount is spelled
}

TCnReadResult<TCnReading> TCnBindings::Read(std::string_view Text, std::optional<TCnKind> As, TCnScript Script) {
  if (Text.empty()) return TCnReadResult<TCnReading>::Failure({1, "empty value"});
  TCnKind Kind = TCnKind::Number;
  if (As) {
    Kind = *As;
  } else {
    switch (TCnReader::KindOfUtf8(Text)) {  // by the text's marks, as the command line tells them
      case TCnTextKind::Amount:
        Kind = TCnKind::Amount;
        break;
      case TCnTextKind::Date:
        Kind = TCnKind::Date;
        break;
      case TCnTextKind::Time:
        Kind = TCnKind::Time;
        break;
      case TCnTextKind::Decimal:
        Kind = TCnKind::Decimal;
        break;
      case TCnTextKind::Number:
        break;
    }
  }
  switch (Kind) {
    case TCnKind::Amount: {
      const auto R = TCnReader::CnToCurrencyUtf8(Script, Text);
      return R ? Reading(R, Kind, TCnFigures::AmountText(R.Value())) : Failed(R);
    }
    case TCnKind::Date: {
      const auto R = TCnReader::CnUpperToDateUtf8(Text);
      return R ? Reading(R, Kind, TCnFigures::DateText(R.Value())) : Failed(R);
    }
    case TCnKind::Time: {
      const auto R = TCnReader::CnUpperToTimeUtf8(Text);
      return R ? Reading(R, Kind, TCnFigures::TimeText(R.Value())) : Failed(R);
    }
    case TCnKind::Decimal: {
      const auto R = TCnReader::CnToDecimalUtf8(Script, Text);
      return R ? Reading(R, Kind, R.Value()) : Failed(R);
    }
    case TCnKind::Number:
      break;
  }
  const auto R = TCnReader::CnToNumberUtf8(Script, Text);
  return R ? Reading(R, Kind, std::to_string(R.Value())) : Failed(R);
}

bool TCnBindings::Check(std::string_view AmountFigure, std::string_view Text, std::optional<TCnCheckFault>& Fault,
                        std::optional<TCnReadError>& Caution, TCnScript Script) {
  Fault.reset();
  Caution.reset();
  Currency Amount;
  std::optional<TCnFigureError> Rounding;  // compared to the fen anyway
  if (auto Bad = TCnFigures::ReadAmountAsWritten(AmountFigure, Amount, Rounding)) {
    Fault = TCnCheckFault{false, FromFigure(AmountFigure, *Bad)};
    return false;
  }
  if (Text.empty()) {
    Fault = TCnCheckFault{true, {1, "empty value"}};
    return false;
  }
  const auto Read = TCnReader::CnToCurrencyUtf8(Script, Text);
  if (!Read) {
    TCnReadError Error = Read.Error();
    if (Error.Position == 0) Error.Position = 1;
    Fault = TCnCheckFault{true, std::move(Error)};
    return false;
  }
  if (Read.HasCaution()) Caution = Read.Caution();
  return Fen(Read.Value()) == Fen(Amount);
}

const char* TCnBindings::KindName(TCnKind Kind) {
  switch (Kind) {
    case TCnKind::Amount:
      return "amount";
    case TCnKind::Date:
      return "date";
    case TCnKind::Time:
      return "time";
    case TCnKind::Decimal:
      return "decimal";
    case TCnKind::Number:
      break;
  }
  return "number";
}

std::optional<TCnKind> TCnBindings::KindOfName(std::string_view Name) {
  for (const TCnKind Kind : {TCnKind::Number, TCnKind::Amount, TCnKind::Date, TCnKind::Time, TCnKind::Decimal}) {
    if (Name == KindName(Kind)) return Kind;
  }
  return std::nullopt;
}
