/*
 * Carries out the tool's commands on one value at a time, and compares an amount with a written
 * text. Convert brings the value to UTF-8, trims blanks, lets ConvertTrimmed choose the command's
 * method, and moves an error or caution back to its position in the untrimmed value. Text for an
 * output encoding other than UTF-8 is first gathered through FScratch in FScratchSink, so that Out
 * gets it only after conversion. Reported positions count characters from 1, while TCnFigureError
 * counts bytes from 0; FromFigure goes between them. RunCnToolCheck works without a converter
 * object and returns a result code.
 */
#include "UCnToolCommands.h"

#include <algorithm>

#include "TextEncoding.h"
#include "UCnFigures.h"
#include "UCnReader.h"
#include "UCnRules.h"
#include "UCnToolEncoding.h"
#include "UCnToolText.h"

namespace {

/// Rounds to whole fen as the amount speller does: halves away from zero.
std::int64_t Fen(Currency Value) { return cnrules::SignedFenOf(Value.Scaled()); }

/// The caution a text read with, if any, as the tool reports it.
template <class T>
std::optional<TCnValueError> CautionOf(const TCnReadResult<T>& Result) {
  if (!Result.HasCaution()) return std::nullopt;
  return TCnValueError{std::max<std::size_t>(Result.Caution().Position, 1), Result.Caution().Message};
}

/// What a written (UTF-8) text holds, as the reader tells it by its marks.
TCnToolReadAs Detect(std::string_view Text) {
  switch (TCnReader::KindOfUtf8(Text)) {
    case TCnTextKind::Time:
      return TCnToolReadAs::Time;
    case TCnTextKind::Decimal:
      return TCnToolReadAs::Decimal;
    case TCnTextKind::Date:
      return TCnToolReadAs::Date;
    case TCnTextKind::Amount:
      return TCnToolReadAs::Amount;
    case TCnTextKind::Number:
      break;
  }
  // Number is the fallback for a kind that the switch does not return from. Auto is never
  // returned, which Read relies on.
  return TCnToolReadAs::Number;
}

template <class T>
std::optional<TCnValueError> Fail(const TCnReadResult<T>& Result) {
  // Only for a Result that has failed. Position 0 becomes 1, since reported positions count from
  // 1.
  return TCnValueError{Result.Error().Position == 0 ? 1 : Result.Error().Position, Result.Error().Message};
}

}  // namespace

TCnToolConverter::TCnToolConverter(const TCnToolOptions& Options, const TCnTextCodec& Input, const TCnTextCodec& Output,
                                   bool BlankGivesBlank)
    : FOptions(Options), FInput(Input), FOutput(Output), FBlankGivesBlank(BlankGivesBlank) {
  // FScratch is made only for an output other than UTF-8, and Convert also uses its presence as
  // the sign that the text has to be encoded.
  if (!Output.IsUtf8()) FScratch = std::make_unique<TCnOutBuffer>(FScratchSink);
  if (Options.Command == TCnToolCommand::Time && Options.TimeStyle2) {
    // Time style two is style one through the window's alias list.
    auto List = std::make_unique<TStringList>();
    List->SetCommaText(WideToNarrow(TimeAliasText));
    FStyle2 = std::make_unique<TCnDigits>();
    FStyle2->SetAlias(List.get());
  }
}

std::optional<TCnValueError> TCnToolConverter::Convert(std::string_view Given, TCnOutBuffer& Out,
                                                       std::optional<TCnValueError>& Caution) {
  // Some paths below never touch Caution, so one left from an earlier value would be reported
  // again.
  Caution.reset();
  // Here input and output are both UTF-8, so the value needs no conversion and no scratch buffer.
  // A value that ReadAmount refuses, such as one with blanks around it, is not an error yet: it
  // falls through to the full path below, which trims it and reads it again.
  if (FOptions.Command == TCnToolCommand::Amount && FInput.IsUtf8() && !FScratch &&
      FOptions.Forms.Script == TCnScript::Simplified) {
    // The usual batch, an amount in the strict form, straight to its text.
    Currency C;
    if (!TCnFigures::ReadAmount(Given, C)) {
      // Scaled counts ten-thousandths, so 100 of them are one fen: 1234.56 gives 12345600 and
      // passes, 1234.567 gives 12345670 with 70 left over.
      if (C.Scaled() % 100 != 0) return Amount(Given, Out, Caution);  // to be told of its fraction of a fen
      Out.Commit(TCnDigits::CurrencyToCnUpperTo({Out.Room(TCnDigits::CnMaxUtf8Bytes), TCnDigits::CnMaxUtf8Bytes},
                                                FOptions.Guarded, C));
      return std::nullopt;
    }
  }
  std::string Converted;
  if (auto Bad = ValueToUtf8(Given, FInput, Converted)) return Bad;
  const std::string_view Utf8 = Converted.empty() ? Given : std::string_view(Converted);
  std::size_t Lead = 0;
  const std::string_view Value = MayBeBlank(Utf8) ? Trim(Utf8, Lead) : Utf8;
  // Tested after trimming, so a value of blanks alone also writes nothing; without
  // FBlankGivesBlank the empty value goes on to its command.
  if (Value.empty() && FBlankGivesBlank) return std::nullopt;
  // In another encoding than UTF-8 the text is made in UTF-8 first, and
  // written only when the encoding holds every character of it.
  auto Error = ConvertTrimmed(Value, FScratch ? *FScratch : Out, Caution);
  // Flush stands before the test of Error so that it also runs after a failure. The scratch text
  // then reaches FScratchSink, where it is cleared below; left in the buffer, it would run into
  // the next value's text.
  if (FScratch && FScratch->Flush() && !Error) {
    // Time style two has its own characters, and a traditional text has no other.
    const bool ScriptHelps = !FOptions.TimeStyle2 && FOptions.Forms.Script != TCnScript::Traditional;
    Error = TextFromUtf8(FScratchSink.Text, FOutput, Out, ScriptHelps);
    if (Error) Caution.reset();
  }
  FScratchSink.Text.clear();
  // Lead counts bytes but positions count characters, so the blanks before the value are counted
  // as characters, and only when there is something to report. With two blanks in front, position
  // 3 becomes 5.
  const std::size_t Blanks = Error || Caution ? TCharacters::Count(Utf8.substr(0, Lead)) : 0;
  if (Error) Error->Position += Blanks;
  if (Caution) Caution->Position += Blanks;
  return Error;
}

TCnValueError TCnToolConverter::FromFigure(std::string_view Value, const TCnFigureError& Error) {
  // Turns a 0-based byte offset into a 1-based character position: for 12a the offset 2 gives
  // position 3. The offset is capped at the size because substr throws beyond it.
  TCnValueError Out{TCharacters::Count(Value.substr(0, std::min(Error.Offset, Value.size()))) + 1, {}};
  if (Error.NamesChar) {
    Out.Message = "unexpected '";
    Out.Message += TCharacters::At(Value, Error.Offset);
    Out.Message += "': ";
  }
  Out.Message += Error.Message;
  return Out;
}

std::optional<TCnValueError> TCnToolConverter::PutText(const std::string& Text, TCnOutBuffer& Out,
                                                       const char* Refused) {
  if (Text.empty()) return TCnValueError{1, Refused};
  Out.Put(Text);
  return std::nullopt;
}

std::optional<TCnValueError> TCnToolConverter::ConvertTrimmed(std::string_view Value, TCnOutBuffer& Out,
                                                              std::optional<TCnValueError>& Caution) {
  switch (FOptions.Command) {
    case TCnToolCommand::Number:
      return Number(Value, Out);
    case TCnToolCommand::Digits:
      return Digits(Value, Out);
    case TCnToolCommand::Date:
      return Date(Value, Out);
    case TCnToolCommand::Time:
      return Time(Value, Out);
    case TCnToolCommand::Amount:
      return Amount(Value, Out, Caution);
    case TCnToolCommand::Read:
      return Read(Value, Out, Caution);
    // Check compares two values and is carried out by RunCnToolCheck, so here it ends as an error.
    case TCnToolCommand::Check:
      break;
  }
  return TCnValueError{1, "no such command"};
}

std::optional<TCnValueError> TCnToolConverter::Number(std::string_view Value, TCnOutBuffer& Out) {
  constexpr const char* kRefused = "out of range: numerals are written up to 8000000000000000000 in magnitude";
  // Decimals are told apart first because N cannot hold a fraction. UseLiang and ShortTens play no
  // part on this path.
  if (TCnFigures::IsDecimalAsWritten(Value)) {
    std::string Decimal;
    if (auto Bad = TCnFigures::ReadDecimalAsWritten(Value, Decimal)) return FromFigure(Value, *Bad);
    const std::string Text = TCnDigits::DecimalToCnUtf8(FOptions.Forms, Decimal);
    return PutText(Text, Out, "not a decimal as written (digits, one point, digits), or beyond 8000000000000000000");
  }
  std::int64_t N = 0;
  if (auto Bad = TCnFigures::ReadNumberAsWritten(Value, N)) return FromFigure(Value, *Bad);
  if (FOptions.Forms != TCnOptions{}) {
    return PutText(TCnDigits::NumberToCnUtf8(FOptions.Forms, FOptions.UseLiang, FOptions.ShortTens, N), Out, kRefused);
  }
  char* Room = Out.Room(TCnDigits::CnMaxUtf8Bytes);
  const std::size_t Length =
      TCnDigits::NumberToCnUpperTo({Room, TCnDigits::CnMaxUtf8Bytes}, FOptions.UseLiang, FOptions.ShortTens, N);
  // Length 0 is the refusal: 9000000000000000000 fits in N but lies beyond the limit in kRefused.
  // Returning before Commit leaves Out without the value.
  if (Length == 0) return TCnValueError{1, kRefused};
  Out.Commit(Length);
  return std::nullopt;
}

std::optional<TCnValueError> TCnToolConverter::Digits(std::string_view Value, TCnOutBuffer& Out) {
  std::string Plain;
  if (auto Bad = TCnFigures::ReadDigitsAsWritten(Value, Plain)) return FromFigure(Value, *Bad);
  return PutText(TCnDigits::DigitsToCnUtf8(FOptions.Forms, Plain), Out, "the digits could not be written");
}

std::optional<TCnValueError> TCnToolConverter::Date(std::string_view Value, TCnOutBuffer& Out) {
  TCnDate D;
  if (auto Bad = TCnFigures::ReadDateAsWritten(Value, D)) return FromFigure(Value, *Bad);
  const TDateTime When = TCnFigures::DateToDateTime(D);
  // A choice given in the options wins; otherwise the rule decides from the bank form and lower
  // case.
  const bool Digit = FOptions.DigitByDigitYear.value_or(
      cnrules::YearDigitByDigit(FOptions.Bank, FOptions.Forms.Case == TCnCase::Lower));
  const std::string Text = FOptions.Bank ? TCnDigits::DateToCnBankUtf8(FOptions.Forms.Script, Digit, When)
                                         : TCnDigits::DateToCnUtf8(FOptions.Forms, Digit, When);
  return PutText(Text, Out, "the date could not be written");
}

std::optional<TCnValueError> TCnToolConverter::Time(std::string_view Value, TCnOutBuffer& Out) {
  TCnTimeOfDay T;
  if (auto Bad = TCnFigures::ReadTimeAsWritten(Value, T)) return FromFigure(Value, *Bad);
  const TDateTime When = TCnFigures::TimeToDateTime(T);
  std::string Text;
  if (FStyle2) {
    Text = FStyle2->ApplyAlias(TCnDigits::TimeToCnUpper(T.WithSeconds, When));
    // The alias path works on text in the narrow encoding, which need not be UTF-8, while Out
    // takes UTF-8 at this stage.
    if (!NarrowIsUtf8()) Text = WideToUtf8(NarrowToWide(Text));
  } else {
    Text = TCnDigits::TimeToCnUtf8(FOptions.Forms, T.WithSeconds, When);
  }
  return PutText(Text, Out, "the time could not be written");
}

std::optional<TCnValueError> TCnToolConverter::Amount(std::string_view Value, TCnOutBuffer& Out,
                                                      std::optional<TCnValueError>& Caution) {
  Currency C;
  std::optional<TCnFigureError> Rounding;
  if (auto Bad = TCnFigures::ReadAmountAsWritten(Value, C, Rounding)) return FromFigure(Value, *Bad);
  // Rounding is no failure: the amount still goes on to be written, with the caution beside it.
  if (Rounding) Caution = FromFigure(Value, *Rounding);
  constexpr const char* kRefused = "the amount could not be written";
  if (FOptions.Forms.Script == TCnScript::Traditional)
    return PutText(TCnDigits::CurrencyToCnUtf8(FOptions.Forms.Script, C), Out, kRefused);
  char* Room = Out.Room(TCnDigits::CnMaxUtf8Bytes);
  const std::size_t Length = TCnDigits::CurrencyToCnUpperTo({Room, TCnDigits::CnMaxUtf8Bytes}, FOptions.Guarded, C);
  if (Length == 0) return TCnValueError{1, kRefused};
  Out.Commit(Length);
  return std::nullopt;
}

std::optional<TCnValueError> TCnToolConverter::Read(std::string_view Value, TCnOutBuffer& Out,
                                                    std::optional<TCnValueError>& Caution) {
  if (Value.empty()) return TCnValueError{1, "empty value"};
  switch (FOptions.As == TCnToolReadAs::Auto ? Detect(Value) : FOptions.As) {
    case TCnToolReadAs::Amount: {
      const auto R = TCnReader::CnToCurrencyUtf8(FOptions.Forms.Script, Value);
      if (!R) return Fail(R);
      Out.Put(TCnFigures::AmountText(R.Value()));
      Caution = CautionOf(R);
      break;
    }
    case TCnToolReadAs::Date: {
      const auto R = TCnReader::CnUpperToDateUtf8(Value);
      if (!R) return Fail(R);
      Out.Put(TCnFigures::DateText(R.Value()));
      Caution = CautionOf(R);
      break;
    }
    case TCnToolReadAs::Time: {
      const auto R = TCnReader::CnUpperToTimeUtf8(Value);
      if (!R) return Fail(R);
      Out.Put(TCnFigures::TimeText(R.Value()));
      Caution = CautionOf(R);
      break;
    }
    case TCnToolReadAs::Decimal: {
      const auto R = TCnReader::CnToDecimalUtf8(FOptions.Forms.Script, Value);
      if (!R) return Fail(R);
      Out.Put(R.Value());
      Caution = CautionOf(R);
      break;
    }
    case TCnToolReadAs::Number:
    // Auto cannot arrive here, as Detect never returns it; the label only completes the switch.
    case TCnToolReadAs::Auto: {
      const auto R = TCnReader::CnToNumberUtf8(FOptions.Forms.Script, Value);
      if (!R) return Fail(R);
      Out.Put(std::to_string(R.Value()));
      Caution = CautionOf(R);
      break;
    }
  }
  return std::nullopt;
}

// Compares AMOUNT (Values[0]) with TEXT (Values[1]), both of which must be present. A bad AMOUNT
// returns CnToolUsage, a bad TEXT CnToolBadValue and a different sum CnToolOtherAmount; a match
// returns CnToolOk, or CnToolCaution when the text read with a caution.
int RunCnToolCheck(const TCnToolOptions& Options, const TCnTextCodec& Arguments, TCnToolStreams& Streams) {
  // Both values in UTF-8, so that messages are UTF-8 like every other.
  std::string AmountUtf8, TextUtf8;
  if (auto Bad = ValueToUtf8(Options.Values[0], Arguments, AmountUtf8)) {
    Report(Streams, "AMOUNT", 0, *Bad);
    return CnToolUsage;
  }
  if (auto Bad = ValueToUtf8(Options.Values[1], Arguments, TextUtf8)) {
    Report(Streams, "TEXT", 0, *Bad);
    return CnToolBadValue;
  }
  // An empty conversion result is taken to mean that the bytes serve as given. This must come
  // before the views below are taken, since assigning to the strings could leave them dangling.
  if (AmountUtf8.empty()) AmountUtf8 = Options.Values[0];
  if (TextUtf8.empty()) TextUtf8 = Options.Values[1];
  std::size_t Lead = 0;
  const std::string_view AmountGiven = AmountUtf8;
  const std::string_view Amount = Trim(AmountGiven, Lead);
  Currency Expected;
  std::optional<TCnFigureError> Rounding;  // check compares to the fen anyway
  if (auto Bad = TCnFigures::ReadAmountAsWritten(Amount, Expected, Rounding)) {
    auto Error = TCnToolConverter::FromFigure(Amount, *Bad);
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
  // Both sides are rounded to the fen, so an amount of 1234.567 matches a text that reads 1234.57.
  if (Fen(Read.Value()) != Fen(Expected)) {
    // Named to the fen it was compared at, and as given when that has more places.
    const std::string ToTheFen = TCnFigures::AmountText(Currency::FromScaled(Fen(Expected) * 100));
    // For 1234.567 the message says 1234.57 (1234.5670 to the fen); when both texts agree the
    // bracket is left out.
    const std::string Given = TCnFigures::AmountText(Expected);
    Streams.WriteError("cndigits: the text reads " + TCnFigures::AmountText(Read.Value()) + ", not " + ToTheFen +
                       (Given == ToTheFen ? "" : " (" + Given + " to the fen)") + "\n");
    return CnToolOtherAmount;
  }
  return Read.HasCaution() ? CnToolCaution : CnToolOk;
}
