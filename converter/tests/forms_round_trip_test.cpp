// The traditional and lower-case forms written, then read back: every
// calendar day of 0001..9999, every second of the day, every class of amount
// and a wide spread of whole numbers and decimals, each in every form the
// writer offers. The expected values come from the test (an independent
// calendar, the amount to the fen), never from the reader. A traditional
// text that shows none of its script's own characters (壹兆, 壹拾) is read
// with the traditional script named, as a caller that knows it does; one
// that shows them reads so without being told.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "CnSamples.h"
#include "CnTextChecks.h"
#include "TestFailures.h"
#include "UCnDigits.h"
#include "UCnReader.h"

namespace {

constexpr TCnOptions kTraditional{TCnScript::Traditional, TCnCase::Upper};
constexpr TCnOptions kLower{TCnScript::Simplified, TCnCase::Lower};
constexpr TCnOptions kTraditionalLower{TCnScript::Traditional, TCnCase::Lower};
constexpr TCnOptions kForms[] = {kTraditional, kLower, kTraditionalLower};

template <class T>
std::string Outcome(const TCnReadResult<T>& R) {
  if (!R) return "refused at " + std::to_string(R.Error().Position) + ": " + R.Error().Message;
  return R.HasCaution() ? "caution: " + R.Caution().Message : "read";
}

std::string FormName(TCnOptions Options) {
  return std::string(Options.Script == TCnScript::Traditional ? "traditional" : "simplified") +
         (Options.Case == TCnCase::Lower ? " lower" : " upper");
}

void CheckNumber(TFailures& Failures, TCnOptions Options, bool UseLiang, bool ShortTens, std::int64_t Value) {
  const std::string Text = TCnDigits::NumberToCnUtf8(Options, UseLiang, ShortTens, Value);
  if (Text.empty()) return;  // beyond the limit: nothing written
  const auto Read = TCnReader::CnToNumberUtf8(Options.Script, Text);
  // Simplified text keeps its 兆 of 10^16 and the caution where no 万亿 group follows it.
  const std::uint64_t M = cnchecks::Magnitude(Value);
  const bool Caution =
      Options.Script == TCnScript::Simplified && M >= 10'000'000'000'000'000 && M / 1'000'000'000'000 % 10'000 == 0;
  if (!Read || Read.HasCaution() != Caution || Read.Value() != Value)
    Failures.Add(FormName(Options) + " " + std::to_string(Value) + " " + Text + ": " + Outcome(Read));
  // Told nothing, a text with its script's own characters still reads so.
  const auto Untold = TCnReader::CnUpperToNumberUtf8(Text);
  const bool Marked = Text.find("萬") != std::string::npos || Text.find("億") != std::string::npos;
  if (Options.Script == TCnScript::Traditional && Marked && (!Untold || Untold.Value() != Value))
    Failures.Add(FormName(Options) + " untold " + std::to_string(Value) + " " + Text + ": " + Outcome(Untold));
}

TEST(FormsReadBack, NumbersOfEveryLengthWithEveryOptionPair) {
  TFailures Failures;
  std::mt19937_64 Random(19);
  for (int Digits = 1; Digits <= 19; ++Digits) {
    for (int I = 0; I < 300; ++I) {
      const auto M = static_cast<std::int64_t>(cnsamples::RandomMagnitude(Random, Digits) % 8'000'000'000'000'000'001);
      for (const std::int64_t V : {M, -M})
        for (const TCnOptions Options : kForms)
          for (const bool Liang : {false, true})
            for (const bool Short : {false, true}) CheckNumber(Failures, Options, Liang, Short, V);
    }
  }
  // Every value with one or two non-zero digits, where the zero rules and the units meet.
  for (std::uint64_t P = 1; P <= 1'000'000'000'000'000'000; P *= 10)
    for (std::uint64_t Q = 1; Q <= P; Q *= 10)
      for (std::uint64_t A = 1; A <= 9; ++A)
        for (const TCnOptions Options : kForms)
          CheckNumber(Failures, Options, false, false, static_cast<std::int64_t>(A * P + (Q < P ? Q : 0)));
  for (std::int64_t V = 0; V < 3000; ++V)
    for (const TCnOptions Options : kForms) CheckNumber(Failures, Options, true, false, V);
}

TEST(FormsReadBack, EveryCalendarDayInEveryForm) {
  TFailures Failures;
  for (std::int64_t Day = cnsamples::kFirstDay; Day <= cnsamples::kLastDay; ++Day) {
    const cnchecks::TYmd Ymd = cnchecks::CivilFromDayNumber(Day);
    const TCnDate Expected{Ymd.Year, Ymd.Month, Ymd.Day};
    const auto Value = static_cast<TDateTime>(Day) + (Day < 0 ? -0.5 : 0.5);  // noon, on either side of day 0
    const auto Check = [&](const std::string& Text, const char* Form) {
      const auto Read = TCnReader::CnUpperToDateUtf8(Text);
      if (!Read || Read.HasCaution() || !(Read.Value() == Expected))
        Failures.Add(std::string(Form) + " " + Text + ": " + Outcome(Read));
    };
    for (const bool Digits : {false, true}) {
      Check(TCnDigits::DateToCnUtf8(kLower, Digits, Value), "lower");
      Check(TCnDigits::DateToCnUtf8(kTraditional, Digits, Value), "traditional");
      Check(TCnDigits::DateToCnBankUtf8(TCnScript::Traditional, Digits, Value), "traditional bank");
    }
    if (Day % 7 == 0) Check(TCnDigits::DateToCnUtf8(kTraditionalLower, true, Value), "traditional lower");
  }
}

TEST(FormsReadBack, EverySecondOfTheDayInEveryForm) {
  TFailures Failures;
  for (int Second = 0; Second < 86400; ++Second) {
    const TDateTime Value = 41210 + (Second + 0.5) / 86400.0;
    for (const TCnOptions Options : kForms) {
      for (const bool WithSeconds : {false, true}) {
        const std::string Text = TCnDigits::TimeToCnUtf8(Options, WithSeconds, Value);
        const TCnTimeOfDay Expected{Second / 3600, Second / 60 % 60, WithSeconds ? Second % 60 : 0, WithSeconds};
        const auto Read = TCnReader::CnUpperToTimeUtf8(Text);
        if (!Read || Read.HasCaution() || !(Read.Value() == Expected))
          Failures.Add(FormName(Options) + " " + Text + ": " + Outcome(Read));
      }
    }
  }
}

TEST(FormsReadBack, EveryAmountClassInTraditionalCharacters) {
  TFailures Failures;
  cnsamples::ForEachAmountClass({0, 49, 50}, [&](std::int64_t Scaled) {
    const std::string Text = TCnDigits::CurrencyToCnUtf8(TCnScript::Traditional, Currency::FromScaled(Scaled));
    const std::uint64_t Fen = (cnchecks::Magnitude(Scaled) + 50) / 100;
    const auto Read = TCnReader::CnToCurrencyUtf8(TCnScript::Traditional, Text);
    const std::uint64_t GotFen = Read ? cnchecks::Magnitude(Read.Value().Scaled()) / 100 : 0;
    const bool SignRight = Read && (Read.Value().Scaled() < 0) == (Scaled < 0 && Fen != 0);
    if (!Read || Read.HasCaution() || GotFen != Fen || !SignRight)
      Failures.Add(std::to_string(Scaled) + " " + Text + ": " + Outcome(Read));
  });
}

TEST(FormsReadBack, DecimalsKeepEveryDigit) {
  TFailures Failures;
  std::mt19937_64 Random(5);
  for (int I = 0; I < 20000; ++I) {
    const auto Whole =
        cnsamples::RandomMagnitude(Random, 1 + static_cast<int>(Random() % 19)) % 8'000'000'000'000'000'001;
    std::string Text = std::to_string(Whole);
    if (I % 3 == 0) Text.insert(0, 1, '-');  // (a "-" + string here draws a false -Wrestrict from mingw's gcc)
    if (I % 5 != 0) {
      Text += '.';
      for (int K = 0; K <= static_cast<int>(Random() % 6); ++K) Text += static_cast<char>('0' + Random() % 10);
    }
    const bool Zero = Text.find_first_not_of("-0.") == std::string::npos;
    const std::string Expected = Zero && Text[0] == '-' ? Text.substr(1) : Text;
    for (const TCnOptions Options : {TCnOptions{}, kTraditional, kLower, kTraditionalLower}) {
      const std::string Spelled = TCnDigits::DecimalToCnUtf8(Options, Text);
      const auto Read = TCnReader::CnToDecimalUtf8(Options.Script, Spelled);
      if (!Read || Read.HasCaution() || Read.Value() != Expected) {
        // A whole part from 10^16 with its 万亿 group 0 takes the 兆 caution in simplified script.
        const bool Cautioned = Read && Read.HasCaution() && Options.Script == TCnScript::Simplified &&
                               Whole >= 10'000'000'000'000'000 && Whole / 1'000'000'000'000 % 10'000 == 0;
        if (!(Cautioned && Read.Value() == Expected))
          Failures.Add(FormName(Options) + " " + Text + " " + Spelled + ": " + Outcome(Read));
      }
    }
  }
}

}  // namespace
