// The spelling operations on arbitrary 64-bit integers and doubles. Every
// text is checked by the independent readers of testing/CnTextChecks.h: a
// whole number must be its place-by-place spelling and read back to its
// value, in traditional characters and lower case too, with only its set's
// characters; a decimal must read back to its digits; a date must read back to the calendar date of its day number, a
// time to the whole seconds of its time of day, an amount to its whole fen. The UTF-8 and buffer forms must give the
// same text (the fuzzers run in UTF-8), and a buffer one byte short must give 0.

#include "CnTextChecks.h"
#include "FuzzSupport.h"
#include "UCnDigits.h"

#include <cmath>

namespace {

constexpr std::int64_t kFirstDay = -693'593;  // 0001-01-01
constexpr std::int64_t kLastDay = 2'958'465;  // 9999-12-31

void CheckNumber(bool UseLiang, bool ShortTens, std::int64_t Value) {
  const std::string Text = TCnDigits::NumberToCnUpper(UseLiang, ShortTens, Value);
  const auto Expected = cnchecks::SpellByPlacesUtf8(UseLiang, ShortTens, Value);
  const std::string What =
      std::to_string(Value) + (UseLiang ? " liang" : "") + (ShortTens ? " short" : "") + ": " + Text;
  if (!Expected) {
    FUZZ_CHECK(Text.empty(), What);
    return;
  }
  FUZZ_CHECK(Text == *Expected, What + ", by places " + *Expected);
  FUZZ_CHECK(cnreader::ReadNumber(Text) == Value, What);
  FUZZ_CHECK(TCnDigits::NumberToCnUpperUtf8(UseLiang, ShortTens, Value) == Text, What + " (UTF-8 form)");
  char Buffer[TCnDigits::CnMaxUtf8Bytes];
  const std::size_t Length = TCnDigits::NumberToCnUpperTo(Buffer, UseLiang, ShortTens, Value);
  FUZZ_CHECK(std::string(Buffer, Length) == Text, What + " (buffer form)");
  FUZZ_CHECK(Length > 0 && TCnDigits::NumberToCnUpperTo({Buffer, Length - 1}, UseLiang, ShortTens, Value) == 0,
             What + " (short buffer)");
}

/// The characters no text of Options may hold: the other script's and the other case's.
std::u32string_view ForeignChars(TCnOptions Options) {
  if (Options.Case == TCnCase::Lower)
    return Options.Script == TCnScript::Traditional ? U"壹贰貳叁參肆伍陆陸柒捌玖拾佰仟万亿两负点〇"
                                                    : U"壹贰貳叁參肆伍陆陸柒捌玖拾佰仟萬億兩負點京〇";
  return U"一二三四五六七八九十百千〇贰叁陆万亿两负点";  // traditional upper case
}

void CheckForms(bool UseLiang, bool ShortTens, std::int64_t Value) {
  for (const TCnOptions Options :
       {TCnOptions{TCnScript::Traditional, TCnCase::Upper}, TCnOptions{TCnScript::Simplified, TCnCase::Lower},
        TCnOptions{TCnScript::Traditional, TCnCase::Lower}}) {
    const std::string Text = TCnDigits::NumberToCnUtf8(Options, UseLiang, ShortTens, Value);
    const bool Traditional = Options.Script == TCnScript::Traditional;
    const std::string What = std::to_string(Value) + (Traditional ? " traditional" : "") +
                             (Options.Case == TCnCase::Lower ? " lower" : "") + ": " + Text;
    FUZZ_CHECK(TCnDigits::NumberToCn(Options, UseLiang, ShortTens, Value) == Text, What + " (narrow form)");
    if (!cnchecks::SpellByPlacesUtf8(UseLiang, ShortTens, Value)) {
      FUZZ_CHECK(Text.empty(), What);
      continue;
    }
    FUZZ_CHECK(cnreader::ReadNumber(Text, {true, Traditional}) == Value, What);
    const auto Chars = cnreader::DecodeUtf8(Text);
    FUZZ_CHECK(Chars && Chars->find_first_of(ForeignChars(Options)) == std::u32string::npos, What);
  }
}

/// A decimal text made of Value and the digits of Bits, spelled and read back:
/// the whole part before 点 as a number, one numeral per decimal after it.
void CheckDecimal(bool Lower, std::int64_t Value, std::uint64_t Bits) {
  std::string Text = std::to_string(Value % 8'000'000'000'000'000'001) + ".";
  for (int K = 0; K < static_cast<int>(Bits % 8) + 1; ++K, Bits /= 10) Text += static_cast<char>('0' + Bits / 8 % 10);
  const TCnOptions Options{TCnScript::Simplified, Lower ? TCnCase::Lower : TCnCase::Upper};
  const std::string Spelled = TCnDigits::DecimalToCnUtf8(Options, Text);
  const std::string What = Text + (Lower ? " lower: " : ": ") + Spelled;
  const std::size_t Point = Spelled.find("点");
  FUZZ_CHECK(Point != std::string::npos, What);
  if (Point == std::string::npos) return;
  const std::string Whole = Text.substr(0, Text.find('.'));
  const bool Zero = Text.find_first_not_of("-0.") == std::string::npos;
  const auto Read = cnreader::ReadNumber(Spelled.substr(0, Point), {true, false});
  FUZZ_CHECK(Read && *Read == std::stoll(Whole) && (Spelled.rfind("负", 0) == 0) == (Whole[0] == '-' && !Zero), What);
  std::string Decimals;
  const auto After = cnreader::DecodeUtf8(Spelled.substr(Point + 3));
  FUZZ_CHECK(After.has_value(), What);
  if (!After) return;
  for (const char32_t C : *After) Decimals += static_cast<char>('0' + cnreader::AnyDigitOf(C));
  FUZZ_CHECK(Decimals == Text.substr(Text.find('.') + 1), What);
}

/// The day number of Value: milliseconds to the nearest, whole days toward zero.
std::int64_t DayNumber(double Value) {
  const double MSecs = std::round(Value * 86'400'000.0);  // halves away from zero
  return static_cast<std::int64_t>(std::trunc(MSecs / 86'400'000.0));
}

void CheckDate(bool DigitByDigitYear, bool Bank, double Value) {
  const std::string Text =
      Bank ? TCnDigits::DateToCnBank(DigitByDigitYear, Value) : TCnDigits::DateToCnUpper(DigitByDigitYear, Value);
  char Shown[64];
  std::snprintf(Shown, sizeof Shown, "%a (%.17g)", Value, Value);
  const std::string What =
      std::string(Shown) + (Bank ? " bank" : " normal") + (DigitByDigitYear ? " digits: " : ": ") + Text;
  // Outside 0001..9999 and for non-numbers: empty text after the range, the
  // zero date before it.
  if (!std::isfinite(Value) || Value > 1e7) {
    FUZZ_CHECK(Text.empty(), What);
    return;
  }
  const std::int64_t N = Value < -1e7 ? kFirstDay - 1 : DayNumber(Value);
  if (N > kLastDay) {
    FUZZ_CHECK(Text.empty(), What);
    return;
  }
  const cnchecks::TYmd Expected = N < kFirstDay ? cnchecks::TYmd{} : cnchecks::CivilFromDayNumber(N);
  const auto Read = cnchecks::ReadDate(Text, DigitByDigitYear, Bank);
  FUZZ_CHECK(Read && *Read == Expected, What);
  FUZZ_CHECK((Bank ? TCnDigits::DateToCnBankUtf8(DigitByDigitYear, Value)
                   : TCnDigits::DateToCnUpperUtf8(DigitByDigitYear, Value)) == Text,
             What + " (UTF-8 form)");
}

/// The time of day of Value: its milliseconds within their day (of the
/// magnitude, when negative), the milliseconds dropped. Empty text outside 0001..9999.
void CheckTime(bool WithSeconds, double Value) {
  const std::string Text = TCnDigits::TimeToCnUpper(WithSeconds, Value);
  char Shown[64];
  std::snprintf(Shown, sizeof Shown, "%a (%.17g)", Value, Value);
  const std::string What = std::string(Shown) + (WithSeconds ? " with seconds: " : ": ") + Text;
  if (!std::isfinite(Value) || Value > 1e7 || Value < -1e7) {
    FUZZ_CHECK(Text.empty(), What);
    return;
  }
  const std::int64_t N = DayNumber(Value);
  if (N < kFirstDay || N > kLastDay) {
    FUZZ_CHECK(Text.empty(), What);
    return;
  }
  const auto MSecs = static_cast<std::int64_t>(std::round(Value * 86'400'000.0));
  const std::int64_t Second = (MSecs < 0 ? -MSecs : MSecs) % 86'400'000 / 1000;
  const cnchecks::THms Expected{static_cast<int>(Second / 3600), static_cast<int>(Second / 60 % 60),
                                WithSeconds ? static_cast<int>(Second % 60) : 0};
  const auto Read = cnchecks::ReadTime(Text, WithSeconds);
  FUZZ_CHECK(Read && *Read == Expected, What);
  FUZZ_CHECK(TCnDigits::TimeToCnUpperUtf8(WithSeconds, Value) == Text, What + " (UTF-8 form)");
}

/// The amount of C ten-thousandths: its sign and its magnitude to the fen, halves away from zero.
void CheckAmount(std::int64_t C) {
  const std::string Text = TCnDigits::CurrencyToCnUpper(Currency::FromScaled(C));
  const auto Read = cnchecks::ReadAmount(Text);
  const cnchecks::TAmount Expected{C < 0, (cnchecks::Magnitude(C) + 50) / 100};
  FUZZ_CHECK(Read && *Read == Expected, std::to_string(C) + " ten-thousandths: " + Text);
  FUZZ_CHECK(TCnDigits::CurrencyToCnUpperUtf8(Currency::FromScaled(C)) == Text, std::to_string(C) + " (UTF-8 form)");
  char Buffer[TCnDigits::CnMaxUtf8Bytes];
  const std::size_t Length = TCnDigits::CurrencyToCnUpperTo(Buffer, Currency::FromScaled(C));
  FUZZ_CHECK(std::string(Buffer, Length) == Text, std::to_string(C) + " (buffer form)");
  FUZZ_CHECK(Length > 0 && TCnDigits::CurrencyToCnUpperTo({Buffer, Length - 1}, Currency::FromScaled(C)) == 0,
             std::to_string(C) + " (short buffer)");
  TCnDigits Converter;
  Converter.SetCurrencyValue(Currency::FromScaled(C));
  FUZZ_CHECK(Converter.CnUpperDigits() == Text && Converter.CurrencyValue().Scaled() == C, std::to_string(C));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  fuzz::TInput Input(Data, Size);
  const auto Options = Input.Take<std::uint8_t>();
  const auto Bits = Input.Take<std::uint64_t>();
  const bool A = Options & 1, B = Options & 2;

  switch ((Options >> 2) % 5) {
    case 0: {  // the 64 bits as an integer, near the limit too
      std::int64_t Value;
      std::memcpy(&Value, &Bits, sizeof Value);
      CheckNumber(A, B, Value);
      CheckNumber(A, B, Value % 8'000'000'000'000'000'002);
      CheckForms(A, B, Value);
      CheckForms(A, B, Value % 8'000'000'000'000'000'002);
      CheckDecimal(A, Value, Bits >> 7);
      break;
    }
    case 1: {  // the 64 bits as a double: any value, NaN and infinity included
      double Value;
      std::memcpy(&Value, &Bits, sizeof Value);
      CheckDate(A, B, Value);
      break;
    }
    case 2: {  // a double inside the supported range, down to the millisecond
      const double Days = static_cast<double>(Bits % static_cast<std::uint64_t>(kLastDay - kFirstDay + 3)) +
                          static_cast<double>(kFirstDay - 1);
      const double Fraction = static_cast<double>(Bits >> 40) / static_cast<double>(1ULL << 24);
      const double Value = Days < 0 ? Days - Fraction : Days + Fraction;
      CheckDate(A, B, Value);
      CheckTime(A, Value);
      break;
    }
    case 3: {  // the 64 bits as a double, for the time of day
      double Value;
      std::memcpy(&Value, &Bits, sizeof Value);
      CheckTime(A, Value);
      break;
    }
    case 4: {  // the 64 bits as a Currency, and that amount near a fen boundary
      std::int64_t C;
      std::memcpy(&C, &Bits, sizeof C);
      CheckAmount(C);
      if (C < INT64_MAX - 100) CheckAmount(C / 100 * 100 + (B ? 50 : 49));
      break;
    }
  }
  return 0;
}
