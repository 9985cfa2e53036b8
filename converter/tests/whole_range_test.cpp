// Whole-range checks: every calendar day of 0001..9999 in all four date forms
// and with its time of day, every second of the day, millions of whole numbers
// over every magnitude and sign, and every class of amount, each text read back
// by the independent checks of testing/CnTextChecks.h.
//
// Built twice: the quick build runs in every test run; the exhaustive build
// (DAXIE_EXHAUSTIVE, ctest label "exhaustive") widens the samples to more than
// ten million numbers.

#include "UCnDigits.h"

#include "CnSamples.h"
#include "CnTextChecks.h"
#include "TestFailures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#ifndef DAXIE_EXHAUSTIVE
#define DAXIE_EXHAUSTIVE 0
#endif

namespace {

constexpr bool kExhaustive = DAXIE_EXHAUSTIVE != 0;

// ---------------------------------------------------------------------------
// Dates and times: every day in every build; the exhaustive build does not
// repeat them.

#if !DAXIE_EXHAUSTIVE

using cnsamples::kFirstDay;
using cnsamples::kLastDay;
constexpr double kMSecsPerDay = 86'400'000.0;

bool IsLeap(int Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }

void NextDay(cnchecks::TYmd& Date) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int Length = Date.Month == 2 && IsLeap(Date.Year) ? 29 : kDays[Date.Month - 1];
  if (++Date.Day <= Length) return;
  Date.Day = 1;
  if (++Date.Month <= 12) return;
  Date.Month = 1;
  ++Date.Year;
}

/// Day number N at a time of day: a negative value counts back from
/// 1899-12-30 and its fraction is still a time of day (-1.25 is 1899-12-29 06:00).
TDateTime AtTime(std::int64_t N, double MSecs) {
  const double Fraction = MSecs / kMSecsPerDay;
  return N < 0 ? static_cast<double>(N) - Fraction : static_cast<double>(N) + Fraction;
}

std::string Show(const cnchecks::TYmd& D) {
  return std::to_string(D.Year) + "-" + std::to_string(D.Month) + "-" + std::to_string(D.Day);
}

/// Runs every day of [From, To] through both operations with either year
/// option, at four times of day, and reads each text back; then checks that
/// less than half a millisecond before midnight is the adjacent day.
void CheckDays(std::int64_t From, std::int64_t To, TFailures& Failures) {
  cnchecks::TYmd Date = cnchecks::CivilFromDayNumber(From);
  for (std::int64_t N = From; N <= To; ++N) {
    cnchecks::TYmd Next = Date;
    NextDay(Next);
    if (cnchecks::CivilFromDayNumber(N) != Date) {
      Failures.Add("the two calendars of the test disagree on day " + std::to_string(N));
      return;
    }
    // Midnight, the last whole millisecond, 0.6 ms before midnight (still the
    // same day) and a time that moves from day to day.
    const double Times[4] = {0, kMSecsPerDay - 1, kMSecsPerDay - 0.6,
                             static_cast<double>(((N - kFirstDay) * 7'919'993) % 86'400'000)};
    int T = 0;
    for (const bool DigitByDigit : {false, true}) {
      for (const bool Bank : {false, true}) {
        const TDateTime Value = AtTime(N, Times[T++]);
        const std::string Text =
            Bank ? TCnDigits::DateToCnBank(DigitByDigit, Value) : TCnDigits::DateToCnUpper(DigitByDigit, Value);
        const auto Read = cnchecks::ReadDate(Text, DigitByDigit, Bank);
        if (!Read || *Read != Date)
          Failures.Add(Show(Date) + (Bank ? " bank" : " normal") + (DigitByDigit ? " digit-by-digit: " : ": ") + Text);
      }
    }
    // The time of day of the same values: whole seconds, the milliseconds dropped.
    for (const double MSecs : Times) {
      const auto Second = static_cast<int>(std::llround(MSecs) / 1000);
      const cnchecks::THms Expected{Second / 3600, Second / 60 % 60, Second % 60};
      const std::string Text = TCnDigits::TimeToCnUpper(true, AtTime(N, MSecs));
      const auto Read = cnchecks::ReadTime(Text, true);
      if (!Read || *Read != Expected) Failures.Add(Show(Date) + " at " + std::to_string(MSecs) + " ms: " + Text);
    }

    // The value is rounded to whole milliseconds first, so 0.4 ms before the
    // end of day N is the start of the day after it, counted away from
    // 1899-12-30: N + 1 for positive values, N - 1 for negative ones.
    const std::string Text = TCnDigits::DateToCnUpper(false, AtTime(N, kMSecsPerDay - 0.4));
    const cnchecks::TYmd Adjacent = N < 0 ? cnchecks::CivilFromDayNumber(N - 1) : Next;
    if (N < 0 && N - 1 < kFirstDay) {
      if (Text != "零年零月零日") Failures.Add("before 0001-01-01: " + Text);
    } else if (N == kLastDay) {
      if (!Text.empty()) Failures.Add("after 9999-12-31: " + Text);
    } else {
      const auto Read = cnchecks::ReadDate(Text, false, false);
      if (!Read || *Read != Adjacent) Failures.Add(Show(Date) + " 23:59:59.9996: " + Text);
    }
    // ... and its time is midnight, 零时零分零秒, where that day is in range.
    const std::string Midnight = TCnDigits::TimeToCnUpper(true, AtTime(N, kMSecsPerDay - 0.4));
    const bool InRange = N < 0 ? N - 1 >= kFirstDay : N < kLastDay;
    if (Midnight != (InRange ? "零时零分零秒" : "")) Failures.Add(Show(Date) + " 23:59:59.9996: " + Midnight);
    Date = Next;
  }
}

/// The days from 0001-01-01 to 9999-12-31 in ten slices, one test each.
class WholeRangeDays : public ::testing::TestWithParam<int> {};

TEST_P(WholeRangeDays, EveryCalendarDayInAllFourForms) {
  constexpr std::int64_t kSlice = (kLastDay - kFirstDay + 10) / 10;
  const std::int64_t From = kFirstDay + GetParam() * kSlice;
  TFailures Failures;
  CheckDays(From, std::min(From + kSlice - 1, kLastDay), Failures);
}

INSTANTIATE_TEST_SUITE_P(Slice, WholeRangeDays, ::testing::Range(0, 10));

TEST(WholeRange, DayZeroFromTheNegativeSide) {
  // -0.9999999 rounds to -1 day: 1899-12-29, not the 1899-12-30 of -0.25.
  EXPECT_EQ(TCnDigits::DateToCnUpper(true, AtTime(0, -(kMSecsPerDay - 0.4))), "壹捌玖玖年壹拾贰月贰拾玖日");
  EXPECT_EQ(TCnDigits::DateToCnUpper(true, -0.25), "壹捌玖玖年壹拾贰月叁拾日");
}

// ---------------------------------------------------------------------------
// Times of day

TEST(WholeRange, EverySecondOfTheDayWithAndWithoutSeconds) {
  // Each second at its start, 0.6 ms before its end (rounded to its last
  // millisecond, which is dropped) and 0.4 ms before its end (rounded up into
  // the next second), on positive and negative days, at both ends of the
  // range and in between.
  TFailures Failures;
  const std::int64_t kDays[] = {41'210, -36'522, kFirstDay, kLastDay};
  const struct {
    double MSecs;
    int Carry;
  } kOffsets[] = {{0, 0}, {999.4, 0}, {999.6, 1}};
  for (const std::int64_t N : kDays) {
    for (int Second = 0; Second < 86'400; ++Second) {
      for (const auto [Offset, Carry] : kOffsets) {
        const double MSecs = Second * 1000.0 + Offset;
        const int Whole = Second + Carry;
        const bool NextDay = Whole == 86'400;
        const bool InRange = !NextDay || (N < 0 ? N - 1 >= kFirstDay : N < kLastDay);
        const int S = Whole % 86'400;
        for (const bool WithSeconds : {false, true}) {
          const std::string Text = TCnDigits::TimeToCnUpper(WithSeconds, AtTime(N, MSecs));
          if (!InRange) {
            if (!Text.empty()) Failures.Add("beyond the range: " + Text);
            continue;
          }
          const cnchecks::THms Expected{S / 3600, S / 60 % 60, WithSeconds ? S % 60 : 0};
          const auto Read = cnchecks::ReadTime(Text, WithSeconds);
          if (!Read || *Read != Expected)
            Failures.Add("day " + std::to_string(N) + " second " + std::to_string(Second) + " + " +
                         std::to_string(Offset) + " ms: " + Text);
        }
      }
    }
  }
}

TEST(WholeRange, NoTimeOutsideTheRange) {
  for (const TDateTime Value : {AtTime(kFirstDay - 1, 0), AtTime(kFirstDay, kMSecsPerDay - 0.4),
                                AtTime(kLastDay + 1, 0), -1.0e300, 1.0e300, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(TCnDigits::TimeToCnUpper(true, Value), "") << Value;
    EXPECT_EQ(TCnDigits::TimeToCnUpper(false, Value), "") << Value;
  }
  EXPECT_EQ(TCnDigits::TimeToCnUpper(true, AtTime(kFirstDay, kMSecsPerDay - 1)), "贰拾叁时伍拾玖分伍拾玖秒");
  EXPECT_EQ(TCnDigits::TimeToCnUpper(true, AtTime(kLastDay, kMSecsPerDay - 1)), "贰拾叁时伍拾玖分伍拾玖秒");
}
#endif

// ---------------------------------------------------------------------------
// Amounts

/// Spells the Currency C and reads it back: the sign of C and its magnitude in
/// whole fen, halves away from zero.
void CheckAmount(std::int64_t C, TFailures& Failures) {
  const std::string Text = TCnDigits::CurrencyToCnUpper(Currency::FromScaled(C));
  const cnchecks::TAmount Expected{C < 0, (cnchecks::Magnitude(C) + 50) / 100};
  const auto Read = cnchecks::ReadAmount(Text);
  if (!Read || *Read != Expected) Failures.Add(std::to_string(C) + " ten-thousandths: " + Text);
}

TEST(WholeRange, EveryAmountClassReadsBackToTheFen) {
  TFailures Failures;
  // At the sub-fen remainders that round down and up: -0.0050, -0.0001, 0,
  // +0.0001 and +0.0049 stay in their fen, +0.0050 is the next.
  cnsamples::ForEachAmountClass({-50, -1, 0, 1, 49, 50}, [&](std::int64_t C) { CheckAmount(C, Failures); });
}

TEST(WholeRange, RandomAmountsOfEveryMagnitude) {
  TFailures Failures;
  std::mt19937_64 Random(922337203685477u);
  const int Count = kExhaustive ? 200'000 : 5'000;
  for (int Digits = 1; Digits <= 19; ++Digits) {
    for (int I = 0; I < Count; ++I) {
      const std::uint64_t M = cnsamples::RandomMagnitude(Random, Digits);
      const auto C = static_cast<std::int64_t>(M % static_cast<std::uint64_t>(INT64_MAX));
      CheckAmount(C, Failures);
      CheckAmount(-C, Failures);
    }
  }
}

// ---------------------------------------------------------------------------
// Whole numbers

/// Spells Value with every option pair; each text must be the place-by-place
/// spelling and read back to Value.
void CheckNumber(std::int64_t Value, TFailures& Failures) {
  for (const bool UseLiang : {false, true}) {
    for (const bool ShortTens : {false, true}) {
      const std::string Text = TCnDigits::NumberToCnUpper(UseLiang, ShortTens, Value);
      const auto Expected = cnchecks::SpellByPlacesUtf8(UseLiang, ShortTens, Value);
      if (!Expected) {
        if (!Text.empty()) Failures.Add(std::to_string(Value) + " is beyond the limit but gave " + Text);
        continue;
      }
      const auto Read = cnreader::ReadNumber(Text);
      if (Text != *Expected || !Read || *Read != Value)
        Failures.Add(std::to_string(Value) + (UseLiang ? " liang" : "") + (ShortTens ? " short" : "") + ": " + Text +
                     ", written by places: " + *Expected);
    }
  }
}

void CheckBothSigns(std::uint64_t Magnitude, TFailures& Failures) {
  if (Magnitude > static_cast<std::uint64_t>(INT64_MAX)) {
    CheckNumber(INT64_MIN, Failures);
    return;
  }
  CheckNumber(static_cast<std::int64_t>(Magnitude), Failures);
  CheckNumber(-static_cast<std::int64_t>(Magnitude), Failures);
}

TEST(WholeRange, EveryPowerOfTenAndItsNeighbours) {
  TFailures Failures;
  std::uint64_t Power = 1;
  for (int K = 0; K <= 19; ++K, Power *= 10) {
    for (const std::uint64_t M : {Power - 1, Power, Power + 1}) CheckBothSigns(M, Failures);
  }
  const std::uint64_t kEnds[] = {7'999'999'999'999'999'999u, 8'000'000'000'000'000'000u, 8'000'000'000'000'000'001u,
                                 static_cast<std::uint64_t>(INT64_MAX), static_cast<std::uint64_t>(INT64_MAX) + 1};
  for (const std::uint64_t M : kEnds) CheckBothSigns(M, Failures);
}

TEST(WholeRange, EveryValueWithOneOrTwoNonZeroDigits) {
  TFailures Failures;
  std::uint64_t Pow[20] = {1};
  for (int K = 1; K < 20; ++K) Pow[K] = Pow[K - 1] * 10;
  CheckNumber(0, Failures);
  for (int A = 0; A < 20; ++A) {
    for (std::uint64_t DA = 1; DA <= 9; ++DA) {
      if (A == 19 && DA > 1) break;  // 2×10^19 would not fit; 10^19 is beyond the limit anyway
      const std::uint64_t One = DA * Pow[A];
      CheckBothSigns(One, Failures);
      for (int B = 0; B < A; ++B)
        for (std::uint64_t DB = 1; DB <= 9; ++DB) CheckBothSigns(One + DB * Pow[B], Failures);
    }
  }
}

#if DAXIE_EXHAUSTIVE
TEST(WholeRange, EveryValueWithThreeNonZeroDigits) {
  TFailures Failures;
  std::uint64_t Pow[19] = {1};
  for (int K = 1; K < 19; ++K) Pow[K] = Pow[K - 1] * 10;
  for (int A = 2; A < 19; ++A)
    for (std::uint64_t DA = 1; DA <= 9; ++DA)
      for (int B = 1; B < A; ++B)
        for (std::uint64_t DB = 1; DB <= 9; ++DB)
          for (int C = 0; C < B; ++C)
            for (std::uint64_t DC = 1; DC <= 9; ++DC) CheckBothSigns(DA * Pow[A] + DB * Pow[B] + DC * Pow[C], Failures);
}
#endif

TEST(WholeRange, EverySmallNumber) {
  TFailures Failures;
  const std::uint64_t Last = kExhaustive ? 2'000'000 : 100'000;
  for (std::uint64_t M = 0; M <= Last; ++M) CheckBothSigns(M, Failures);
}

/// Numbers of each length from 1 to 19 digits, both signs: half with uniform
/// digits, half with each digit zero half of the time, so that runs of zeros
/// and zero groups come up at every place.
class WholeRangeByLength : public ::testing::TestWithParam<int> {};

TEST_P(WholeRangeByLength, RandomNumbersOfThisLength) {
  const int Digits = GetParam();
  std::mt19937_64 Random(20121028u + static_cast<unsigned>(Digits));
  const int Count = kExhaustive ? 140'000 : 6'000;  // of each kind and sign
  TFailures Failures;
  for (int I = 0; I < Count; ++I) {
    for (const bool ZeroRich : {false, true}) {
      std::uint64_t M = cnsamples::RandomMagnitude(Random, Digits, ZeroRich);
      if (Digits == 19) M %= 8'000'000'000'000'000'001ULL;
      CheckBothSigns(M, Failures);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Digits, WholeRangeByLength, ::testing::Range(1, 20));

}  // namespace
