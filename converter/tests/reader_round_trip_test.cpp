// Written, then read back: every calendar day of 0001..9999 in all four date
// forms, every second of the day in both time styles with and without seconds,
// every class of amount at both ends of Currency, and a wide spread of whole
// numbers with every option pair; a share of each again under GBK. The
// expected values come from the test (an independent calendar, the amount to
// the fen by the rounding rule), never from the reader.
//
// Whole numbers from 10^16 up whose 万亿 group is zero read with a caution at
// their 兆, which other writers use for 10^12; every other text read back
// comes without one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CnNumeralReader.h"
#include "CnSamples.h"
#include "CnTextChecks.h"
#include "TestFailures.h"
#include "TextEncoding.h"
#include "ThreadLocale.h"
#include "UCnDigits.h"
#include "UCnReader.h"
#include "UCnReaderInternal.h"

namespace {

using cnsamples::kFirstDay;
using cnsamples::kLastDay;

std::string Show(const TCnReadError& Error) {
  return "refused at " + std::to_string(Error.Position) + ": " + Error.Message;
}

bool SameError(const TCnReadError& A, const TCnReadError& B) {
  return A.Position == B.Position && A.Message == B.Message;
}

/// The answer of the full reading, which the quick pass for written texts must not change.
template <class T>
bool SameAnswer(const TCnReadResult<T>& Quick, const TCnReadResult<T>& Full) {
  if (Quick.Ok() != Full.Ok() || Quick.HasCaution() != Full.HasCaution()) return false;
  if (Quick.HasCaution() && !SameError(Quick.Caution(), Full.Caution())) return false;
  if (Quick) return Quick.Value() == Full.Value();
  return SameError(Quick.Error(), Full.Error());
}

// --- Dates ---------------------------------------------------------------

/// Every day of [From, To] in the four forms, a time of day on each, read back
/// to the date of the independent calendar.
void CheckDays(std::int64_t From, std::int64_t To, TFailures& Failures) {
  for (std::int64_t N = From; N <= To; ++N) {
    const cnchecks::TYmd Date = cnchecks::CivilFromDayNumber(N);
    const TDateTime Value = static_cast<double>(N) + (N < 0 ? -0.75 : 0.75);  // at 18:00
    for (const bool DigitByDigit : {false, true}) {
      for (const bool Bank : {false, true}) {
        const std::string Text =
            Bank ? TCnDigits::DateToCnBank(DigitByDigit, Value) : TCnDigits::DateToCnUpper(DigitByDigit, Value);
        const auto Read = TCnReader::CnUpperToDate(Text);
        if (NarrowIsUtf8() && !SameAnswer(Read, cnreader_internal::CnUpperToDateFullUtf8(Text)))
          Failures.Add(Text + " is read otherwise the full way");
        // Every text as written is the quick pass's to answer.
        if (NarrowIsUtf8() && !cnreader_internal::QuickDate(Text)) Failures.Add(Text + " is not taken the quick way");
        if (!Read) {
          Failures.Add(Text + " " + Show(Read.Error()));
        } else if (Read.HasCaution()) {
          Failures.Add(Text + " read with a caution");
        } else if (Read.Value() != TCnDate{Date.Year, Date.Month, Date.Day}) {
          Failures.Add(Text + " read as " + std::to_string(Read.Value().Year) + "-" +
                       std::to_string(Read.Value().Month) + "-" + std::to_string(Read.Value().Day));
        }
      }
    }
  }
}

class ReadBackDays : public ::testing::TestWithParam<int> {};

TEST_P(ReadBackDays, EveryCalendarDayInAllFourForms) {
  constexpr std::int64_t kSlice = (kLastDay - kFirstDay + 10) / 10;
  const std::int64_t From = kFirstDay + GetParam() * kSlice;
  TFailures Failures;
  CheckDays(From, std::min(From + kSlice - 1, kLastDay), Failures);
}

INSTANTIATE_TEST_SUITE_P(Slice, ReadBackDays, ::testing::Range(0, 10));

TEST(ReadBack, TheDaysBefore0001AreTheZeroDate) {
  for (const TDateTime Value : {static_cast<double>(kFirstDay - 1), -1.0e6}) {
    for (const bool DigitByDigit : {false, true}) {
      for (const std::string& Text :
           {TCnDigits::DateToCnUpper(DigitByDigit, Value), TCnDigits::DateToCnBank(DigitByDigit, Value)}) {
        const auto Read = TCnReader::CnUpperToDate(Text);
        ASSERT_TRUE(Read) << Text << " " << Show(Read.Error());
        EXPECT_EQ(Read.Value(), (TCnDate{0, 0, 0})) << Text;
      }
    }
  }
}

// --- Times ---------------------------------------------------------------

/// A converter whose alias list turns time style one into style two, as the main window's.
std::unique_ptr<TCnDigits> StyleTwoConverter() {
  auto Converter = std::make_unique<TCnDigits>();
  TStringList List;
  List.SetCommaText(WideToNarrow(TimeAliasText));
  Converter->SetAlias(&List);
  return Converter;
}

void CheckEverySecond(TFailures& Failures) {
  const auto StyleTwo = StyleTwoConverter();
  for (int S = 0; S < 86'400; ++S) {
    const TDateTime Value = 41'210 + (S * 1000.0 + 999.0) / 86'400'000.0;  // 2012-10-28, the last millisecond
    for (const bool WithSeconds : {false, true}) {
      const TCnTimeOfDay Expected{S / 3600, S / 60 % 60, WithSeconds ? S % 60 : 0, WithSeconds};
      const std::string One = TCnDigits::TimeToCnUpper(WithSeconds, Value);
      for (const std::string& Text : {One, StyleTwo->ApplyAlias(One)}) {
        const auto Read = TCnReader::CnUpperToTime(Text);
        if (NarrowIsUtf8() && !SameAnswer(Read, cnreader_internal::CnUpperToTimeFullUtf8(Text)))
          Failures.Add(Text + " is read otherwise the full way");
        // The quick way takes the financial style as written (the everyday one goes the full way).
        if (NarrowIsUtf8() && Text.find("时") != std::string::npos && !cnreader_internal::QuickTime(Text))
          Failures.Add(Text + " is not taken the quick way");
        if (!Read) {
          Failures.Add(Text + " " + Show(Read.Error()));
        } else if (Read.HasCaution()) {
          Failures.Add(Text + " read with a caution");
        } else if (Read.Value() != Expected) {
          Failures.Add(Text + " read as another time");
        }
      }
    }
  }
}

TEST(ReadBack, EverySecondOfTheDayInBothStylesWithAndWithoutSeconds) {
  TFailures Failures;
  CheckEverySecond(Failures);
}

// --- Amounts -------------------------------------------------------------

/// The amount C spelled and read back: its sign and its magnitude to the fen,
/// halves away from zero (a negative amount that comes to 0 fen reads as 0).
void CheckAmount(std::int64_t C, TFailures& Failures) {
  const std::string Text = TCnDigits::CurrencyToCnUpper(Currency::FromScaled(C));
  const std::uint64_t Fen = (cnchecks::Magnitude(C) + 50) / 100;
  const std::uint64_t Scaled = Fen * 100;
  const auto Expected =
      Currency::FromScaled(C < 0 ? static_cast<std::int64_t>(0 - Scaled) : static_cast<std::int64_t>(Scaled));
  const auto Read = TCnReader::CnUpperToCurrency(Text);
  if (NarrowIsUtf8() && !SameAnswer(Read, cnreader_internal::CnUpperToCurrencyFullUtf8(Text)))
    Failures.Add(std::to_string(C) + ": " + Text + " is read otherwise the full way");
  // ... every amount as written but 负零元整, which the full way reads.
  if (NarrowIsUtf8() && Fen != 0 && !cnreader_internal::QuickAmount(Text))
    Failures.Add(Text + " is not taken the quick way");
  if (!Read) {
    Failures.Add(std::to_string(C) + ": " + Text + " " + Show(Read.Error()));
  } else if (Read.HasCaution()) {
    Failures.Add(std::to_string(C) + ": " + Text + " read with a caution");
  } else if (Read.Value() != Expected) {
    Failures.Add(std::to_string(C) + ": " + Text + " read as " + std::to_string(Read.Value().Scaled()));
  }
  // The guarded text, with every 零 the rules allow, reads to the same amount.
  const std::string Guarded = TCnDigits::CurrencyToCnUpper(true, Currency::FromScaled(C));
  if (Guarded == Text) return;
  const auto ReadGuarded = TCnReader::CnUpperToCurrency(Guarded);
  if (!ReadGuarded || ReadGuarded.HasCaution() || ReadGuarded.Value() != Expected)
    Failures.Add(std::to_string(C) + ": the guarded " + Guarded + " does not read back silently");
}

TEST(ReadBack, EveryAmountClassToTheFenAtBothEndsOfCurrency) {
  TFailures Failures;
  // At remainders that round down and up.
  cnsamples::ForEachAmountClass({-50, -1, 0, 49}, [&](std::int64_t C) { CheckAmount(C, Failures); });
  std::mt19937_64 Random(922337203685477u);
  for (int Digits = 1; Digits <= 19; ++Digits) {
    for (int I = 0; I < 4000; ++I) {
      const std::uint64_t M = cnsamples::RandomMagnitude(Random, Digits);
      const auto C = static_cast<std::int64_t>(M % static_cast<std::uint64_t>(INT64_MAX));
      CheckAmount(C, Failures);
      CheckAmount(-C, Failures);
    }
  }
}

/// The classic alteration of a cheque: one character put in front of the
/// written amount (拾 before 壹万元整). Whatever is put there, the text is
/// refused or read with a caution, never silently as another amount. (负 in
/// front is a sign, not a digit: it reads as the negative amount.)
TEST(ReadBack, ACharacterPutInFrontOfAWrittenAmountNeverReadsSilently) {
  TFailures Failures;
  const std::u32string_view kPut = U"零壹贰叁肆伍陆柒捌玖两拾佰仟万亿兆元角分整";
  int Cautioned = 0;
  const auto Check = [&](std::int64_t C) {
    const std::string Text = TCnDigits::CurrencyToCnUpperUtf8(Currency::FromScaled(C));
    for (const char32_t Put : kPut) {
      const std::string Altered = cnchecks::ToUtf8(std::u32string(1, Put)) + Text;
      const auto Read = TCnReader::CnUpperToCurrencyUtf8(Altered);
      if (Read && !Read.HasCaution())
        Failures.Add(Altered + " reads silently as " + std::to_string(Read.Value().Scaled()));
      if (Read && Read.HasCaution()) {
        ++Cautioned;
        if (Read.Caution().Position != 1)
          Failures.Add(Altered + " cautioned at " + std::to_string(Read.Caution().Position));
      }
    }
  };
  cnsamples::ForEachAmountClass({0}, [&](std::int64_t C) {
    if (C >= 0) Check(C);
  });
  EXPECT_GT(Cautioned, 1000);  // 拾 in front of every amount from 壹元 to 玖仟…元
}

// --- Whole numbers ---------------------------------------------------------

/// True when Value is written with a 兆 that no 万亿 group follows: at least
/// 10^16 in magnitude, places 12 to 15 all 0. Exactly these read with a caution.
bool AmbiguousZhao(std::int64_t Value) {
  const std::uint64_t M = cnchecks::Magnitude(Value);
  return M >= 10'000'000'000'000'000u && M / 1'000'000'000'000u % 10'000 == 0;
}

/// Value written with every option pair and read back; the texts with an
/// ambiguous 兆 come with a caution at their 兆, all others without one.
void CheckNumber(std::int64_t Value, TFailures& Failures) {
  for (const bool UseLiang : {false, true}) {
    for (const bool ShortTens : {false, true}) {
      const std::string Text = TCnDigits::NumberToCnUpper(UseLiang, ShortTens, Value);
      if (Text.empty()) continue;  // beyond what the converter writes
      const auto Read = TCnReader::CnUpperToNumber(Text);
      if (NarrowIsUtf8() && !SameAnswer(Read, cnreader_internal::CnUpperToNumberFullUtf8(Text)))
        Failures.Add(Text + " is read otherwise the full way");
      // The quick way takes every text as written but those it leaves for their caution.
      if (NarrowIsUtf8() && !AmbiguousZhao(Value) && !cnreader_internal::QuickNumber(Text))
        Failures.Add(Text + " is not taken the quick way");
      const std::string Where =
          std::to_string(Value) + (UseLiang ? " liang" : "") + (ShortTens ? " short" : "") + ": " + Text;
      if (!Read) {
        Failures.Add(Where + " " + Show(Read.Error()));
        continue;
      }
      if (Read.Value() != Value) Failures.Add(Where + " read as " + std::to_string(Read.Value()));
      if (Read.HasCaution() != AmbiguousZhao(Value)) {
        Failures.Add(Where + (Read.HasCaution() ? " read with a caution" : " read without a caution"));
      } else if (Read.HasCaution()) {
        // At the 兆 (counted in the independent spelling, whatever the encoding).
        const std::size_t Zhao = cnchecks::SpellByPlaces(UseLiang, ShortTens, Value)->find(U'兆') + 1;
        if (Read.Caution().Position != Zhao ||
            (NarrowIsUtf8() && Read.Caution().Message.find("兆 without a 万亿 group") != 0))
          Failures.Add(Where + " cautioned at " + std::to_string(Read.Caution().Position) + ": " +
                       Read.Caution().Message);
      }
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

TEST(ReadBack, EverySmallNumberWithEveryOptionPair) {
  TFailures Failures;
  for (std::uint64_t M = 0; M <= 100'000; ++M) CheckBothSigns(M, Failures);
}

TEST(ReadBack, EveryNumberWithOneOrTwoNonZeroDigitsAndTheEnds) {
  TFailures Failures;
  std::uint64_t Pow[20] = {1};
  for (int K = 1; K < 20; ++K) Pow[K] = Pow[K - 1] * 10;
  for (int A = 0; A < 19; ++A) {
    for (std::uint64_t DA = 1; DA <= 9; ++DA) {
      const std::uint64_t One = DA * Pow[A];
      CheckBothSigns(One, Failures);
      CheckBothSigns(One - 1, Failures);
      for (int B = 0; B < A; ++B)
        for (std::uint64_t DB = 1; DB <= 9; ++DB) CheckBothSigns(One + DB * Pow[B], Failures);
    }
  }
  for (const std::uint64_t M : {7'999'999'999'999'999'999u, 8'000'000'000'000'000'000u}) CheckBothSigns(M, Failures);
}

class ReadBackByLength : public ::testing::TestWithParam<int> {};

TEST_P(ReadBackByLength, RandomNumbersOfThisLength) {
  const int Digits = GetParam();
  std::mt19937_64 Random(20121028u + static_cast<unsigned>(Digits));
  TFailures Failures;
  for (int I = 0; I < 4000; ++I) {
    for (const bool ZeroRich : {false, true}) {
      std::uint64_t M = cnsamples::RandomMagnitude(Random, Digits, ZeroRich);
      if (Digits == 19) M %= 8'000'000'000'000'000'001ULL;
      CheckBothSigns(M, Failures);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Digits, ReadBackByLength, ::testing::Range(1, 20));

TEST(ReadBack, TheWholeInt64RangeReadsBeyondWhatIsWritten) {
  // The converter stops at 8×10^18; the reader takes any 64-bit value.
  const std::pair<const char*, std::int64_t> kEnds[] = {
      {"捌佰兆零壹万亿", 8'000'001'000'000'000'000},
      {"玖佰贰拾贰兆叁仟叁佰柒拾贰万零叁佰陆拾捌亿伍仟肆佰柒拾柒万伍仟捌佰零柒", INT64_MAX},
      {"负玖佰贰拾贰兆叁仟叁佰柒拾贰万零叁佰陆拾捌亿伍仟肆佰柒拾柒万伍仟捌佰零捌", INT64_MIN},
  };
  for (const auto& [Text, Value] : kEnds) {
    const auto Read = TCnReader::CnUpperToNumber(Text);
    ASSERT_TRUE(Read) << Text << " " << Show(Read.Error());
    EXPECT_EQ(Read.Value(), Value);
    EXPECT_FALSE(Read.HasCaution()) << Text;
  }
}

// --- Texts one step away from a written one ----------------------------------

/// Every text one edit away from a written number (a character dropped, a 零
/// put in, two neighbours swapped) that the reader takes must be read as an
/// independent reader reads it: the lenient forms it allows give the value
/// they stand for, never another.
TEST(ReadBack, TextsOneEditFromAWrittenNumberReadAsTheyStand) {
  std::mt19937_64 Random(41210u);
  TFailures Failures;
  int Accepted = 0;
  for (int I = 0; I < 3000; ++I) {
    std::uint64_t M = 1 + Random() % 9;
    const int Digits = 1 + static_cast<int>(Random() % 19);
    for (int K = 1; K < Digits; ++K) M = M * 10 + (Random() % 2 ? 0 : Random() % 10);
    M %= 8'000'000'000'000'000'001ULL;
    const std::u32string Text =
        *cnreader::DecodeUtf8(TCnDigits::NumberToCnUpper(false, Random() % 2 == 1, static_cast<std::int64_t>(M)));
    std::vector<std::u32string> Edits;
    for (std::size_t At = 0; At <= Text.size(); ++At) {
      if (At < Text.size()) Edits.push_back(Text.substr(0, At) + Text.substr(At + 1));
      Edits.push_back(Text.substr(0, At) + U"零" + Text.substr(At));
      if (At + 1 < Text.size()) {
        std::u32string Swapped = Text;
        std::swap(Swapped[At], Swapped[At + 1]);
        Edits.push_back(Swapped);
      }
    }
    for (const std::u32string& Edit : Edits) {
      const std::string Utf8 = cnchecks::ToUtf8(Edit);
      const auto Read = TCnReader::CnUpperToNumberUtf8(Utf8);
      if (!Read) continue;
      ++Accepted;
      const auto Independent = cnreader::ReadNumber(std::u32string_view(Edit));
      if (!Independent || *Independent != Read.Value())
        Failures.Add(Utf8 + " read as " + std::to_string(Read.Value()) + ", one edit from the text of " +
                     std::to_string(M));
      // No other way to write a value from 10^16 up than with 兆: a caution
      // exactly where the value's 万亿 group is 0.
      if (Read.HasCaution() != AmbiguousZhao(Read.Value()))
        Failures.Add(Utf8 + (Read.HasCaution() ? " read with a caution" : " read without a caution"));
      // ... and the value's own spelling reads back to it.
      const auto Again = TCnReader::CnUpperToNumber(TCnDigits::NumberToCnUpper(false, false, Read.Value()));
      if (!Again || Again.Value() != Read.Value()) Failures.Add(Utf8 + ": its rewrite does not read back");
    }
  }
  EXPECT_GT(Accepted, 3000);  // the optional 零 and the bare 拾 make many edits readable
}

/// Every text one edit away from Written (a character dropped, or one of
/// Others put in or in a character's place) gets the full reading's answer
/// from Read: the same value, or the same refusal or caution at the same place.
template <class TRead, class TFull>
void CheckEditsGetTheFullAnswer(const std::string& Written, std::u32string_view Others, const TRead& Read,
                                const TFull& Full, TFailures& Failures) {
  const std::u32string Text = *cnreader::DecodeUtf8(Written);
  std::vector<std::u32string> Edits;
  for (std::size_t At = 0; At <= Text.size(); ++At) {
    if (At < Text.size()) Edits.push_back(Text.substr(0, At) + Text.substr(At + 1));
    for (const char32_t C : Others) {
      Edits.push_back(Text.substr(0, At) + C + Text.substr(At));
      if (At < Text.size()) Edits.push_back(Text.substr(0, At) + C + Text.substr(At + 1));
    }
  }
  for (const std::u32string& Edit : Edits) {
    const std::string Utf8 = cnchecks::ToUtf8(Edit);
    if (!SameAnswer(Read(Utf8), Full(Utf8))) Failures.Add(Utf8 + " is read otherwise the full way");
  }
}

/// Every text one edit away from a written date or time gets the full
/// reading's answer: the quick pass takes a part below 100 from its first
/// three characters, and no wrong part, mark or length may slip through it.
TEST(ReadBack, TextsOneEditFromAWrittenDateOrTimeGetTheFullReadingsAnswer) {
  TFailures Failures;
  const std::u32string_view Others = U"零壹贰叁玖两拾佰仟万年月日时分秒";
  for (std::int64_t N = 2; N <= 73'415; N += 97) {  // 1900-01-01 to 2100-12-31
    const TDateTime Value = static_cast<double>(N) + 0.75;
    for (const bool DigitByDigit : {false, true}) {
      CheckEditsGetTheFullAnswer(TCnDigits::DateToCnUpperUtf8(DigitByDigit, Value), Others,
                                 TCnReader::CnUpperToDateUtf8, cnreader_internal::CnUpperToDateFullUtf8, Failures);
      CheckEditsGetTheFullAnswer(TCnDigits::DateToCnBankUtf8(DigitByDigit, Value), Others, TCnReader::CnUpperToDateUtf8,
                                 cnreader_internal::CnUpperToDateFullUtf8, Failures);
    }
  }
  for (int S = 0; S < 86'400; S += 61) {
    const TDateTime Value = 41'210 + (S * 1000.0 + 999.0) / 86'400'000.0;
    for (const bool WithSeconds : {false, true})
      CheckEditsGetTheFullAnswer(TCnDigits::TimeToCnUpperUtf8(WithSeconds, Value), Others, TCnReader::CnUpperToTimeUtf8,
                                 cnreader_internal::CnUpperToTimeFullUtf8, Failures);
  }
}

/// Every text one edit away from a written number (with each option pair) or
/// amount gets the full reading's answer: the quick pass takes digits and
/// units at face value and holds the text to the value's spelling, and no
/// edit may slip past that comparison as another value, nor lose the full
/// reading's refusal, caution or their place. The values have every length,
/// rich in zeros (where the 零 go), and include the 兆 read with a caution.
TEST(ReadBack, TextsOneEditFromAWrittenNumberOrAmountGetTheFullReadingsAnswer) {
  TFailures Failures;
  std::mt19937_64 Random(20270104u);
  const std::u32string_view NumberOthers = U"零壹贰玖两拾佰仟万亿兆负";
  for (int Digits = 1; Digits <= 19; ++Digits) {
    for (int I = 0; I < 18; ++I) {
      std::uint64_t M = cnsamples::RandomMagnitude(Random, Digits, I % 2 == 0);
      if (Digits == 19) M %= 8'000'000'000'000'000'001ULL;
      const auto Value = static_cast<std::int64_t>(I % 3 == 0 ? 0 - M : M);
      for (const bool UseLiang : {false, true})
        for (const bool ShortTens : {false, true})
          CheckEditsGetTheFullAnswer(TCnDigits::NumberToCnUpperUtf8(UseLiang, ShortTens, Value), NumberOthers,
                                     TCnReader::CnUpperToNumberUtf8, cnreader_internal::CnUpperToNumberFullUtf8,
                                     Failures);
    }
  }
  // 零, 兆 with no 万亿 group (read with a caution) and the largest number.
  for (const std::int64_t Value :
       {std::int64_t{0}, std::int64_t{10'000'000'000'000'000}, std::int64_t{8'000'000'000'000'000'000}})
    CheckEditsGetTheFullAnswer(TCnDigits::NumberToCnUpperUtf8(false, false, Value), NumberOthers,
                               TCnReader::CnUpperToNumberUtf8, cnreader_internal::CnUpperToNumberFullUtf8, Failures);
  const std::u32string_view AmountOthers = U"零壹贰玖拾佰仟万亿元角分整负";
  // 零元整, the fen and jiao alone, and the largest amount.
  for (const std::int64_t Scaled :
       {std::int64_t{0}, std::int64_t{500}, std::int64_t{-1000}, std::int64_t{1'000'500}, INT64_MAX / 100 * 100})
    CheckEditsGetTheFullAnswer(TCnDigits::CurrencyToCnUpperUtf8(Currency::FromScaled(Scaled)), AmountOthers,
                               TCnReader::CnUpperToCurrencyUtf8, cnreader_internal::CnUpperToCurrencyFullUtf8,
                               Failures);
  for (int Digits = 1; Digits <= 19; ++Digits) {
    for (int I = 0; I < 24; ++I) {
      const std::uint64_t Fen = cnsamples::RandomMagnitude(Random, Digits, I % 2 == 0) % 922'337'203'685'477'58u;
      const auto Scaled = static_cast<std::int64_t>(Fen * 100);
      CheckEditsGetTheFullAnswer(TCnDigits::CurrencyToCnUpperUtf8(Currency::FromScaled(I % 3 == 0 ? -Scaled : Scaled)),
                                 AmountOthers, TCnReader::CnUpperToCurrencyUtf8,
                                 cnreader_internal::CnUpperToCurrencyFullUtf8, Failures);
    }
  }
}

/// Each character of written texts with its first byte changed to every other
/// lead byte of a three-byte character: the quick pass tells the numerals apart
/// by their last two bytes, and such a look-alike (䣹 for 壹, or bytes that do
/// not decode) must get the full reading's answer.
TEST(ReadBack, LookAlikesOfEachCharacterReadAsTheFullReadingReadsThem) {
  TFailures Failures;
  const auto Check = [&Failures](const std::string& Written, const auto& Quick, const auto& Full) {
    for (std::size_t At = 0; At + 3 <= Written.size(); At += 3) {
      for (unsigned Lead = 0xE0; Lead <= 0xEF; ++Lead) {
        std::string Text = Written;
        if (static_cast<unsigned char>(Text[At]) == Lead) continue;
        Text[At] = static_cast<char>(Lead);
        if (!SameAnswer(Quick(Text), Full(Text))) Failures.Add(Text + " is read otherwise the full way");
      }
    }
  };
  for (const std::int64_t Value :
       {std::int64_t{2'345'678'901'234'567}, std::int64_t{-1'010'020'300'004}, std::int64_t{2000}, std::int64_t{12}}) {
    for (const bool UseLiang : {false, true})
      for (const bool ShortTens : {false, true})
        Check(TCnDigits::NumberToCnUpperUtf8(UseLiang, ShortTens, Value), TCnReader::CnUpperToNumberUtf8,
              cnreader_internal::CnUpperToNumberFullUtf8);
  }
  for (const std::int64_t Scaled : {std::int64_t{12'345'678'900}, std::int64_t{-10'050'000}, std::int64_t{4'000'000}})
    Check(TCnDigits::CurrencyToCnUpperUtf8(Currency::FromScaled(Scaled)), TCnReader::CnUpperToCurrencyUtf8,
          cnreader_internal::CnUpperToCurrencyFullUtf8);
}

// --- Under GBK -------------------------------------------------------------

TEST(ReadBack, AShareOfEachInGbk) {
  TThreadLocale Gbk("zh_CN.GBK");
  ASSERT_TRUE(Gbk.Ok());
  ASSERT_FALSE(NarrowIsUtf8());
  TFailures Failures;
  CheckDays(36'526, 36'526 + 3 * 366, Failures);  // 2000-01-01 and three years on
  CheckDays(kFirstDay, kFirstDay + 400, Failures);
  CheckDays(kLastDay - 400, kLastDay, Failures);
  CheckEverySecond(Failures);
  for (std::uint64_t Yuan : {0u, 1u, 10u, 100u, 1010u, 100'010u})
    cnsamples::ForEveryJiaoAndFen(Yuan, {-50, -1, 0, 49}, [&](std::int64_t C) { CheckAmount(C, Failures); });
  CheckAmount(INT64_MAX, Failures);
  CheckAmount(INT64_MIN, Failures);
  for (std::uint64_t M = 0; M <= 3000; ++M) CheckBothSigns(M, Failures);
  std::uint64_t Power = 1;
  for (int K = 0; K < 19; ++K, Power *= 10)
    for (const std::uint64_t M : {Power, Power + 1, Power * 3 + 12}) CheckBothSigns(M, Failures);
}

// --- 〇 for 零 ------------------------------------------------------------

/// Each 零 of Text (UTF-8) turned into 〇, one at a time, must be refused by
/// Read at that very character: the payment rules write 零 in amounts and in
/// the bank style, never 〇, and a text with one must not pass for its value.
template <class TRead>
void EachZeroAsCircleIsRefusedThere(const std::string& Text, TRead&& Read, TFailures& Failures) {
  const std::string Zero = "零";
  for (std::size_t At = Text.find(Zero); At != std::string::npos; At = Text.find(Zero, At + Zero.size())) {
    std::string Altered = Text;
    Altered.replace(At, Zero.size(), "〇");
    const auto Got = Read(Altered);
    const std::size_t Position = At / 3 + 1;  // every character here takes three bytes
    if (Got) {
      Failures.Add(Altered + " reads");
    } else if (Got.Error().Position != Position) {
      Failures.Add(Altered + " refused at " + std::to_string(Got.Error().Position) + ", not at its 〇");
    }
  }
}

TEST(ReadBack, EveryZeroOfAWrittenAmountOrBankDateTurnedIntoCircleIsRefusedAtIt) {
  TFailures Failures;
  const auto Amount = [](const std::string& T) { return TCnReader::CnUpperToCurrencyUtf8(T); };
  for (std::int64_t Fen = -2'000; Fen <= 300'000; ++Fen)
    EachZeroAsCircleIsRefusedThere(TCnDigits::CurrencyToCnUpperUtf8(Currency::FromScaled(Fen * 100)), Amount, Failures);
  for (const std::int64_t Yuan : {100'010LL, 1'000'000'001LL, 100'000'000'100'000LL, 922'337'203'685'477LL})
    for (const bool Guarded : {false, true})
      EachZeroAsCircleIsRefusedThere(
          TCnDigits::CurrencyToCnUpperUtf8(Guarded, Currency::FromScaled(Yuan * 10'000 + 500)), Amount, Failures);
  const auto Date = [](const std::string& T) { return TCnReader::CnUpperToDateUtf8(T); };
  for (std::int64_t N = 0; N <= 73'051; ++N) {  // 1899-12-30 to 2099-12-31
    for (const bool DigitByDigit : {false, true}) {
      EachZeroAsCircleIsRefusedThere(TCnDigits::DateToCnBankUtf8(DigitByDigit, static_cast<double>(N)), Date, Failures);
      EachZeroAsCircleIsRefusedThere(TCnDigits::DateToCnUpperUtf8(DigitByDigit, static_cast<double>(N)), Date,
                                     Failures);
    }
  }
}

}  // namespace
