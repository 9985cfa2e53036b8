#include "UCnBindings.h"

#include <cstdint>
#include <cstring>
#include <utility>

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
  // Zero means the bytes did not decode; counting them as one byte keeps the loop in CharCount
  // moving forward on malformed input.
  return Length == 0 ? 1 : Length;
}

/// The characters of Text, counted as the reader counts them.
std::size_t CharCount(std::string_view Text) {
  std::size_t Count = 0;
  // Steps by whole characters: ¥10 is four bytes, taken as steps of 2, 1 and 1, and counts as 3.
  for (std::size_t At = 0; At < Text.size(); At += CharLength(Text.substr(At))) ++Count;
  return Count;
}

/// A value as the command line takes it: the blanks at either end (space,
/// tab, U+00A0, U+3000) are no part of it, and a position in it counts them.
class TGiven {
 public:
  explicit TGiven(std::string_view Text) : FText(Text), FValue(TCnFigures::Trim(Text, FLead)) {}
  std::string_view Value() const { return FValue; }
  /// Error, its position counted in the value as given and its message shown
  /// as the command line shows it: every invisible character by its code point,
  /// every byte that does not decode by its value.
  TCnReadError Told(TCnReadError Error) const {
    if (Error.Position == 0) Error.Position = 1;
    if (FLead != 0) Error.Position += CharCount(FText.substr(0, FLead));
    Error.Message = TCnFigures::Visible(Error.Message);
    return Error;
  }
  /// A figure's error: the 1-based character, and the character found there
  /// named when the message is about it.
  TCnReadError Told(const TCnFigureError& Error) const {
    const std::size_t Offset = Error.Offset < FValue.size() ? Error.Offset : FValue.size();
    TCnReadError Out{CharCount(FValue.substr(0, Offset)) + 1, {}};
    if (Error.NamesChar && Offset < FValue.size()) {
      const std::string Char = TCnFigures::Visible(FValue.substr(Offset, CharLength(FValue.substr(Offset))));
      const bool Named = Char.starts_with("U+") || Char.starts_with("byte 0x");
      Out.Message = Named ? "unexpected " + Char + ": " : "unexpected '" + Char + "': ";
    }
    Out.Message += Error.Message;
    return Told(std::move(Out));
  }
  template <class T>
  TCnReadResult<T> Failure(const TCnFigureError& Error) const {
    return TCnReadResult<T>::Failure(Told(Error));
  }

 private:
  std::string_view FText;
  std::size_t FLead = 0;
  std::string_view FValue;
};

// The spellers signal refusal with an empty text; here that becomes an error at character 1 with
// the caller's reason.
TCnReadResult<std::string> Spelled(std::string Text, const char* Refused) {
  if (Text.empty()) return TCnReadResult<std::string>::Failure({1, Refused});
  return TCnReadResult<std::string>::Success(std::move(Text));
}

template <class T>
TCnReadResult<TCnReading> Reading(const TGiven& Given, const TCnReadResult<T>& Result, TCnKind Kind,
                                  std::string Value) {
  TCnReading Out{Kind, std::move(Value)};
  if (Result.HasCaution()) return TCnReadResult<TCnReading>::Success(std::move(Out), Given.Told(Result.Caution()));
  return TCnReadResult<TCnReading>::Success(std::move(Out));
}

template <class T>
TCnReadResult<TCnReading> Failed(const TGiven& Given, const TCnReadResult<T>& Result) {
  return TCnReadResult<TCnReading>::Failure(Given.Told(Result.Error()));
}

/// Whole fen, halves away from zero, as the amount speller rounds.
std::int64_t Fen(Currency Value) { return cnrules::SignedFenOf(Value.Scaled()); }

}  // namespace

TCnReadResult<std::string> TCnBindings::Number(std::string_view Figure, bool UseLiang, bool ShortTens,
                                               TCnOptions Options) {
  const TGiven Given(Figure);
  const std::string_view Value = Given.Value();
  if (TCnFigures::IsDecimalAsWritten(Value)) {
    std::string Decimal;
    if (auto Bad = TCnFigures::ReadDecimalAsWritten(Value, Decimal)) return Given.Failure<std::string>(*Bad);
    return Spelled(TCnDigits::DecimalToCnUtf8(Options, Decimal),
                   "not a decimal as written (digits, one point, digits), or beyond 8000000000000000000");
  }
  std::int64_t Number = 0;
  if (auto Bad = TCnFigures::ReadNumberAsWritten(Value, Number)) return Given.Failure<std::string>(*Bad);
  return Spelled(Options == TCnOptions{} ? TCnDigits::NumberToCnUpperUtf8(UseLiang, ShortTens, Number)
                                         : TCnDigits::NumberToCnUtf8(Options, UseLiang, ShortTens, Number),
                 "out of range: numerals are written up to 8000000000000000000 in magnitude");
}

namespace {

/// The value of a figure of 1 to 18 ASCII digits after an optional '-', the
/// common figure, read in one pass; nothing for any other figure. Such a
/// figure is its own strict form, with no blank to trim and no point.
std::optional<std::int64_t> PlainDigits(std::string_view Figure) {
  const bool Negative = !Figure.empty() && Figure.front() == '-';
  const std::string_view Digits = Figure.substr(Negative ? 1 : 0);
  if (Digits.empty() || Digits.size() > 18) return std::nullopt;
  std::int64_t Value = 0;
  unsigned Bad = 0;  // a byte that is no digit, found without a jump
  for (const char C : Digits) {
    const unsigned Digit = static_cast<unsigned char>(C) - unsigned{'0'};
    Bad |= Digit > 9;
    Value = Value * 10 + static_cast<std::int64_t>(Digit & 0xF);  // 18 digits never overflow
  }
  if (Bad != 0) return std::nullopt;
  return Negative ? -Value : Value;
}

/// The amount of a figure of 1 to 14 ASCII digits after an optional '-',
/// with no decimals or '.' and one to four, any third and fourth a zero
/// (1706.10, and 1706.1000 as four-place columns and Decimal.scaleb give
/// it), read in one pass with no jump but the loop's end; nothing for any
/// other figure. Such an amount is its own strict form, always within
/// Currency, and has no fraction of a fen.
std::optional<Currency> PlainAmount(std::string_view Figure) {
  const bool Negative = !Figure.empty() && Figure.front() == '-';
  const std::string_view Text = Figure.substr(Negative ? 1 : 0);
  if (Text.empty() || Text.size() > 14 + 1 + 4) return std::nullopt;
  // The digits as one number, the point left out (19 digits never overflow),
  // and the place of the last byte that is no digit: the one point, or none.
  std::uint64_t Digits = 0;
  std::size_t Others = 0, Last = 0;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const std::uint64_t Digit = static_cast<unsigned char>(Text[I]) - std::uint64_t{'0'};  // wraps below '0'
    const bool IsDigit = Digit <= 9;
    Others += !IsDigit;
    Last = IsDigit ? Last : I;
    Digits += (Digits * 9 + Digit) & (0 - std::uint64_t{IsDigit});  // Digits * 10 + Digit, for a digit
  }
  const std::size_t Places = Others == 0 ? 0 : Text.size() - 1 - Last;
  if (Others > 1 || (Others == 1 && (Text[Last] != '.' || Last == 0 || Places == 0)) ||
      Text.size() - Others - Places > 14 || Places > 4)
    return std::nullopt;
  static constexpr std::uint64_t kToTenThousandths[] = {10'000, 1'000, 100, 10, 1};
  const std::uint64_t Scaled = Digits * kToTenThousandths[Places];  // below 10^18
  if (Scaled % 100 != 0) return std::nullopt;                       // a fraction of a fen: the full reading's caution
  const auto Magnitude = static_cast<std::int64_t>(Scaled);
  return Currency::FromScaled(Negative ? -Magnitude : Magnitude);
}

}  // namespace

int TCnBindings::NumberTo(std::span<char> Out, std::string_view Given, bool UseLiang, bool ShortTens,
                          TCnOptions Options) {
  if (Options == TCnOptions{} && Out.size() >= TCnDigits::CnMaxUtf8Bytes) {
    if (const auto Value = PlainDigits(Given)) {
      const std::size_t Length = TCnDigits::NumberToCnUpperTo(Out, UseLiang, ShortTens, *Value);
      return Length == 0 ? -1 : static_cast<int>(Length);
    }
  }
  std::size_t Lead = 0;
  const std::string_view Figure = TCnFigures::Trim(Given, Lead);  // blanks around it, as Number takes them
  std::int64_t Value = 0;
  // A decimal, any other characters and every figure that does not read go through Number.
  if (Options != TCnOptions{} || Out.size() < TCnDigits::CnMaxUtf8Bytes || TCnFigures::IsDecimalAsWritten(Figure) ||
      TCnFigures::ReadNumberAsWritten(Figure, Value))
    return -1;
  const std::size_t Length = TCnDigits::NumberToCnUpperTo(Out, UseLiang, ShortTens, Value);
  return Length == 0 ? -1 : static_cast<int>(Length);  // 0: beyond the limit, Number's error
}

TCnReadResult<std::string> TCnBindings::Digits(std::string_view Text, TCnOptions Options) {
  const TGiven Given(Text);
  std::string Ascii;
  if (auto Bad = TCnFigures::ReadDigitsAsWritten(Given.Value(), Ascii)) return Given.Failure<std::string>(*Bad);
  return Spelled(TCnDigits::DigitsToCnUtf8(Options, Ascii), "the digits could not be written");
}

namespace {

/// The spelling of Day as Date gives it; empty when there is none.
std::string SpellDate(const TCnDate& Day, bool Bank, std::optional<bool> DigitByDigitYear, TCnOptions Options) {
  const TDateTime When = TCnFigures::DateToDateTime(Day);
  const bool Digit = DigitByDigitYear.value_or(cnrules::YearDigitByDigit(Bank, Options.Case == TCnCase::Lower));
  return Bank ? TCnDigits::DateToCnBankUtf8(Options.Script, Digit, When)
              : TCnDigits::DateToCnUtf8(Options, Digit, When);
}

/// The spelling of Time as Time gives it; empty when there is none.
std::string SpellTime(const TCnTimeOfDay& Time, bool Style2, TCnOptions Options) {
  const TDateTime When = TCnFigures::TimeToDateTime(Time);
  return Style2 ? TCnDigits::TimeStyle2Utf8(Time.WithSeconds, When)
                : TCnDigits::TimeToCnUtf8(Options, Time.WithSeconds, When);
}

/// Whether Figure is Form, in which each '9' stands for an ASCII digit and
/// every other character for itself. Such a date or time is its own strict
/// form: the figure as written reads as the strict reading of it.
bool PlainAs(std::string_view Figure, std::string_view Form) {
  if (Figure.size() != Form.size()) return false;
  for (std::size_t I = 0; I < Form.size(); ++I) {
    const bool Digit = Figure[I] >= '0' && Figure[I] <= '9';
    if (Form[I] == '9' ? !Digit : Figure[I] != Form[I]) return false;
  }
  return true;
}

/// Text into Out: its length; -1 when there is no text or it does not fit.
int TextTo(std::span<char> Out, const std::string& Text) {
  if (Text.empty() || Text.size() > Out.size()) return -1;
  std::memcpy(Out.data(), Text.data(), Text.size());
  return static_cast<int>(Text.size());
}

}  // namespace

TCnReadResult<std::string> TCnBindings::Date(std::string_view Figure, bool Bank, std::optional<bool> DigitByDigitYear,
                                             TCnOptions Options) {
  const TGiven Given(Figure);
  TCnDate Day;
  if (auto Bad = TCnFigures::ReadDateAsWritten(Given.Value(), Day)) return Given.Failure<std::string>(*Bad);
  return Spelled(SpellDate(Day, Bank, DigitByDigitYear, Options), "the date could not be written");
}

int TCnBindings::DateTo(std::span<char> Out, std::string_view Figure, bool Bank, std::optional<bool> DigitByDigitYear,
                        TCnOptions Options) {
  TCnDate Day;
  if (!PlainAs(Figure, "9999-99-99") || TCnFigures::ReadDate(Figure, Day)) return -1;
  return TextTo(Out, SpellDate(Day, Bank, DigitByDigitYear, Options));
}

TCnReadResult<std::string> TCnBindings::Time(std::string_view Figure, bool Style2, TCnOptions Options) {
  const TGiven Given(Figure);
  TCnTimeOfDay Time;
  if (auto Bad = TCnFigures::ReadTimeAsWritten(Given.Value(), Time)) return Given.Failure<std::string>(*Bad);
  return Spelled(SpellTime(Time, Style2, Options), "the time could not be written");
}

int TCnBindings::TimeTo(std::span<char> Out, std::string_view Figure, bool Style2, TCnOptions Options) {
  TCnTimeOfDay Time;
  if ((!PlainAs(Figure, "99:99:99") && !PlainAs(Figure, "99:99")) || TCnFigures::ReadTime(Figure, Time)) return -1;
  return TextTo(Out, SpellTime(Time, Style2, Options));
}

TCnReadResult<std::string> TCnBindings::Amount(std::string_view Figure, bool Guarded, TCnScript Script) {
  const TGiven Given(Figure);
  Currency Value;
  std::optional<TCnFigureError> Rounding;
  if (auto Bad = TCnFigures::ReadAmountAsWritten(Given.Value(), Value, Rounding))
    return Given.Failure<std::string>(*Bad);
  auto Text = Spelled(Script == TCnScript::Simplified ? TCnDigits::CurrencyToCnUpperUtf8(Guarded, Value)
                                                      : TCnDigits::CurrencyToCnUtf8(Script, Value),
                      "the amount could not be written");
  // A fraction of a fen is rounded to the fen, and said so.
  if (Text && Rounding) return TCnReadResult<std::string>::Success(Text.Value(), Given.Told(*Rounding));
  return Text;
}

int TCnBindings::AmountTo(std::span<char> Out, std::string_view Given, bool Guarded, TCnScript Script) {
  if (Script == TCnScript::Simplified && Out.size() >= TCnDigits::CnMaxUtf8Bytes) {
    if (const auto Value = PlainAmount(Given))
      return static_cast<int>(TCnDigits::CurrencyToCnUpperTo(Out, Guarded, *Value));
  }
  std::size_t Lead = 0;
  const std::string_view Figure = TCnFigures::Trim(Given, Lead);  // blanks around it, as Amount takes them
  Currency Value;
  std::optional<TCnFigureError> Rounding;
  if (Script != TCnScript::Simplified || Out.size() < TCnDigits::CnMaxUtf8Bytes ||
      TCnFigures::ReadAmountAsWritten(Figure, Value, Rounding) || Rounding)
    return -1;
  return static_cast<int>(TCnDigits::CurrencyToCnUpperTo(Out, Guarded, Value));  // every amount is spelled
}

TCnReadResult<TCnReading> TCnBindings::Read(std::string_view Given, std::optional<TCnKind> As, TCnScript Script) {
  const TGiven Value(Given);
  const std::string_view Text = Value.Value();
  if (Text.empty()) return TCnReadResult<TCnReading>::Failure(Value.Told(TCnReadError{1, "empty value"}));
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
      return R ? Reading(Value, R, Kind, TCnFigures::AmountText(R.Value())) : Failed(Value, R);
    }
    case TCnKind::Date: {
      const auto R = TCnReader::CnUpperToDateUtf8(Text);
      return R ? Reading(Value, R, Kind, TCnFigures::DateText(R.Value())) : Failed(Value, R);
    }
    case TCnKind::Time: {
      const auto R = TCnReader::CnUpperToTimeUtf8(Text);
      return R ? Reading(Value, R, Kind, TCnFigures::TimeText(R.Value())) : Failed(Value, R);
    }
    case TCnKind::Decimal: {
      const auto R = TCnReader::CnToDecimalUtf8(Script, Text);
      return R ? Reading(Value, R, Kind, R.Value()) : Failed(Value, R);
    }
    case TCnKind::Number:
      break;
  }
  const auto R = TCnReader::CnToNumberUtf8(Script, Text);
  return R ? Reading(Value, R, Kind, std::to_string(R.Value())) : Failed(Value, R);
}

bool TCnBindings::Check(std::string_view AmountFigure, std::string_view TextGiven, std::optional<TCnCheckFault>& Fault,
                        std::optional<TCnReadError>& Caution, TCnScript Script) {
  Fault.reset();
  Caution.reset();
  const TGiven Figure(AmountFigure), Given(TextGiven);
  Currency Amount;
  std::optional<TCnFigureError> Rounding;  // compared to the fen anyway
  if (auto Bad = TCnFigures::ReadAmountAsWritten(Figure.Value(), Amount, Rounding)) {
    Fault = TCnCheckFault{false, Figure.Told(*Bad)};
    return false;
  }
  // An empty text is the reader's to tell, after the blanks, as the command line tells it.
  const auto Read = TCnReader::CnToCurrencyUtf8(Script, Given.Value());
  if (!Read) {
    Fault = TCnCheckFault{true, Given.Told(Read.Error())};
    return false;
  }
  if (Read.HasCaution()) Caution = Given.Told(Read.Caution());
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

// Matches exactly, case included, against KindName, so the two directions cannot drift apart. A
// new kind has to be added to this list to be found.
std::optional<TCnKind> TCnBindings::KindOfName(std::string_view Name) {
  for (const TCnKind Kind : {TCnKind::Number, TCnKind::Amount, TCnKind::Date, TCnKind::Time, TCnKind::Decimal}) {
    if (Name == KindName(Kind)) return Kind;
  }
  return std::nullopt;
}
