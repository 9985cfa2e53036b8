// Whole-range checks: every calendar day of 0001..9999 in all four date forms,
// and millions of whole numbers over every magnitude and sign, each text read
// back by the independent checks of testing/CnTextChecks.h.
//
// Built twice: the quick build runs in every test run; the exhaustive build
// (DAXIE_EXHAUSTIVE, ctest label "exhaustive") widens the samples to more than
// ten million numbers.

#include "UCnDigits.h"

#include "CnTextChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#ifndef DAXIE_EXHAUSTIVE
#define DAXIE_EXHAUSTIVE 0
#endif

namespace {

constexpr bool kExhaustive = DAXIE_EXHAUSTIVE != 0;

/// Collects the first few failures of a loop over millions of cases, so that a
/// broken rule reports a handful of examples and the count, not a flood.
class TFailures {
 public:
  void Add(const std::string& What) {
    if (Count++ < 8) Examples += What + "\n";
  }
  ~TFailures() { EXPECT_EQ(Count, 0u) << Examples; }
  std::uint64_t Count = 0;

 private:
  std::string Examples;
};

// ---------------------------------------------------------------------------
// Dates: every day in every build; the exhaustive build does not repeat them.

#if !DAXIE_EXHAUSTIVE

constexpr std::int64_t kFirstDay = -693'593;  // 0001-01-01
constexpr std::int64_t kLastDay = 2'958'465;  // 9999-12-31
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
#endif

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
      std::uint64_t M = 1 + Random() % 9;
      for (int K = 1; K < Digits; ++K) M = M * 10 + (ZeroRich && Random() % 2 ? 0 : Random() % 10);
      if (Digits == 19) M %= 8'000'000'000'000'000'001ULL;
      CheckBothSigns(M, Failures);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Digits, WholeRangeByLength, ::testing::Range(1, 20));

}  // namespace
