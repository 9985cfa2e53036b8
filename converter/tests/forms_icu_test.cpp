// The traditional and lower-case forms against ICU's rule-based spellers,
// where ICU writes the same thing: zh_Hant %spellout-cardinal-financial
// (traditional upper case), zh and zh_Hant %spellout-cardinal (lower case),
// zh %spellout-numbering-year (years digit by digit). Where ICU writes the
// number otherwise on purpose, the test names the difference and checks it
// exactly; docs/numeral-rules.md lists the same differences.

#include "UCnDigits.h"

#include "CnSamples.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr TCnOptions kTraditional{TCnScript::Traditional, TCnCase::Upper};
constexpr TCnOptions kLower{TCnScript::Simplified, TCnCase::Lower};
constexpr TCnOptions kTraditionalLower{TCnScript::Traditional, TCnCase::Lower};

class TIcuSpeller {
 public:
  TIcuSpeller(const char* Locale, const char* RuleSet) : FRuleSet(RuleSet) {
    UErrorCode Status = U_ZERO_ERROR;
    FFormat = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT, icu::Locale(Locale), Status);
    EXPECT_TRUE(U_SUCCESS(Status)) << u_errorName(Status);
  }
  template <class TNumber>
  std::string operator()(TNumber Value) const {
    icu::UnicodeString Out;
    icu::FieldPosition Position;
    UErrorCode Status = U_ZERO_ERROR;
    FFormat->format(Value, FRuleSet, Out, Position, Status);
    EXPECT_TRUE(U_SUCCESS(Status)) << u_errorName(Status);
    std::string Utf8;
    return Out.toUTF8String(Utf8);
  }

 private:
  icu::UnicodeString FRuleSet;
  std::unique_ptr<icu::RuleBasedNumberFormat> FFormat;
};

/// Every value below 10^5, every value with one or two non-zero digits below
/// Limit, and random values of every length below it.
std::vector<std::int64_t> SampleBelow(std::int64_t Limit) {
  std::vector<std::int64_t> Out;
  for (std::int64_t V = 0; V < 100'000; ++V) Out.push_back(V);
  for (std::int64_t P = 1; P < Limit; P *= 10)
    for (std::int64_t Q = 1; Q <= P; Q *= 10)
      for (std::int64_t A = 1; A <= 9; ++A)
        for (std::int64_t B = Q == P ? 0 : 1; B <= (Q == P ? 0 : 9); ++B)
          if (A * P + B * Q < Limit) Out.push_back(A * P + B * Q);
  std::mt19937_64 Random(1919);
  for (int Digits = 6; Digits <= 19; ++Digits) {
    for (int I = 0; I < 3000; ++I) {
      const std::uint64_t V = cnsamples::RandomMagnitude(Random, Digits);
      if (V < static_cast<std::uint64_t>(Limit)) Out.push_back(static_cast<std::int64_t>(V));
    }
  }
  return Out;
}

/// Erase every occurrence of What in Text.
std::string Without(std::string Text, const std::string& What) {
  for (std::size_t At; (At = Text.find(What)) != std::string::npos;) Text.erase(At, What.size());
  return Text;
}

std::string Replaced(std::string Text, const std::string& What, const std::string& By) {
  for (std::size_t At = 0; (At = Text.find(What, At)) != std::string::npos; At += By.size())
    Text.replace(At, What.size(), By);
  return Text;
}

/// ICU's two differences, undone on both texts: ICU writes no 零 where the
/// digits after 億, 兆 or 京 begin a whole group below it, but a 零 before
/// a thousands digit there; and a ten that begins such a rest, or the
/// number, is 拾 (十) to ICU.
std::string WithoutZerosAndOnesBeforeTen(const std::string& Text, const std::string& One, const std::string& Ten) {
  return Replaced(Without(Text, "零"), One + Ten, Ten);
}

struct TCompared {
  std::uint64_t Exact = 0, Count = 0;
};

/// Below 10^8 the texts agree exactly once the ten at the front is undone;
/// above, after the zeros and the 壹 before 拾 are taken out of both.
TCompared Compare(const TIcuSpeller& Icu, const std::function<std::string(std::int64_t)>& Ours,
                  const std::function<std::string(std::string)>& AsIcuFront, std::int64_t Limit, const char* One,
                  const char* Ten) {
  TCompared Out;
  int Failures = 0;
  for (const std::int64_t Magnitude : SampleBelow(Limit)) {
    for (const std::int64_t V : {Magnitude, -Magnitude}) {
      const std::string Theirs = Icu(static_cast<std::int64_t>(V));
      const std::string Mine = Ours(V);
      ++Out.Count;
      if (AsIcuFront(Mine) == Theirs) {
        ++Out.Exact;
        continue;
      }
      const bool Agrees = Magnitude >= 100'000'000 && WithoutZerosAndOnesBeforeTen(Mine, One, Ten) ==
                                                          WithoutZerosAndOnesBeforeTen(Theirs, One, Ten);
      if (!Agrees && Failures++ < 8) ADD_FAILURE() << V << ": ours " << Mine << ", ICU " << Theirs;
    }
  }
  return Out;
}

/// 壹拾 at the front of a number (after 負 too) is 拾 to ICU's financial speller.
std::string WithIcuFinancialFront(std::string Text) {
  const std::size_t At = Text.rfind("負", 0) == 0 ? 3 : 0;
  if (Text.compare(At, 6, "壹拾") == 0) Text.erase(At, 3);
  return Text;
}

std::string AsIs(std::string Text) { return Text; }

TEST(CnFormsIcu, TraditionalUpperCaseAgainstZhHantFinancial) {
  const TIcuSpeller Icu("zh_Hant", "%spellout-cardinal-financial");
  const TCompared Result = Compare(
      Icu, [](std::int64_t V) { return TCnDigits::NumberToCnUtf8(kTraditional, false, false, V); },
      WithIcuFinancialFront, 10'000'000'000'000'000, "壹", "拾");
  // Most texts agree exactly; the rest differ only by the named differences.
  EXPECT_GT(Result.Exact, Result.Count * 3 / 4) << Result.Exact << " of " << Result.Count;
  // The named differences, each exactly.
  EXPECT_EQ(Icu(int64_t{15}), "拾伍");
  EXPECT_EQ(TCnDigits::NumberToCnUtf8(kTraditional, false, false, 15), "壹拾伍");
  EXPECT_EQ(Icu(int64_t{101'000'000}), "壹億壹佰萬");
  EXPECT_EQ(TCnDigits::NumberToCnUtf8(kTraditional, false, false, 101'000'000), "壹億零壹佰萬");
  EXPECT_EQ(Icu(int64_t{100'001'000}), "壹億零壹仟");
  EXPECT_EQ(TCnDigits::NumberToCnUtf8(kTraditional, false, false, 100'001'000), "壹億壹仟");
  EXPECT_EQ(Icu(int64_t{1'001'000'000'000}), "壹兆拾億");
  EXPECT_EQ(TCnDigits::NumberToCnUtf8(kTraditional, false, false, 1'001'000'000'000), "壹兆零壹拾億");
}

TEST(CnFormsIcu, LowerCaseAgainstZhCardinal) {
  // ICU's zh names 10^12 兆 as traditional script does; daxie's simplified
  // text keeps 万亿 for it in lower case as in upper case, so below 10^12 only.
  const TIcuSpeller Icu("zh", "%spellout-cardinal");
  const TCompared Result = Compare(
      Icu, [](std::int64_t V) { return TCnDigits::NumberToCnUtf8(kLower, false, false, V); }, AsIs, 1'000'000'000'000,
      "一", "十");
  EXPECT_GT(Result.Exact, Result.Count * 3 / 4) << Result.Exact << " of " << Result.Count;
  EXPECT_EQ(Icu(int64_t{1'000'000'000'000}), "一兆");
  EXPECT_EQ(TCnDigits::NumberToCnUtf8(kLower, false, false, 1'000'000'000'000), "一万亿");
}

TEST(CnFormsIcu, TraditionalLowerCaseAgainstZhHantCardinal) {
  const TIcuSpeller Icu("zh_Hant", "%spellout-cardinal");
  const TCompared Result = Compare(
      Icu, [](std::int64_t V) { return TCnDigits::NumberToCnUtf8(kTraditionalLower, false, false, V); }, AsIs,
      10'000'000'000'000'000, "一", "十");
  EXPECT_GT(Result.Exact, Result.Count * 3 / 4) << Result.Exact << " of " << Result.Count;
}

TEST(CnFormsIcu, EveryYearDigitByDigitAgainstZhNumberingYear) {
  const TIcuSpeller Icu("zh", "%spellout-numbering-year");
  for (int Year = 1000; Year <= 9999; ++Year) {
    const std::string Theirs = Icu(static_cast<std::int64_t>(Year));
    ASSERT_EQ(TCnDigits::DigitsToCnUtf8(kLower, std::to_string(Year)), Theirs);
    const TDateTime Day = 25569 + 365.2425 * (Year - 1970) + 100;  // some day of the year
    ASSERT_EQ(TCnDigits::DateToCnUtf8(kLower, true, Day).substr(0, Theirs.size() + 3), Theirs + "年");
  }
  // Below 1000 ICU spells the year as a number; daxie keeps it digit by digit.
  EXPECT_EQ(Icu(int64_t{999}), "九百九十九");
  EXPECT_EQ(TCnDigits::DigitsToCnUtf8(kLower, "999"), "九九九");
}

TEST(CnFormsIcu, DecimalsAgainstZhCardinal) {
  // ICU spells a double; values whose decimal digits it keeps exactly, the
  // last decimal not 0 (ICU drops trailing zeros, daxie writes them).
  const TIcuSpeller Lower("zh", "%spellout-cardinal");
  const TIcuSpeller Financial("zh_Hant", "%spellout-cardinal-financial");
  std::mt19937_64 Random(7);
  for (int I = 0; I < 20000; ++I) {
    const std::int64_t Whole = static_cast<std::int64_t>(Random() % 100'000'000);
    const int Decimals = 1 + static_cast<int>(Random() % 4);
    std::string Fraction;
    for (int K = 0; K < Decimals; ++K) Fraction += static_cast<char>('0' + Random() % 10);
    if (Fraction.back() == '0') Fraction.back() = '7';
    const std::string Text = (I % 2 ? "-" : "") + std::to_string(Whole) + "." + Fraction;
    const double Value = std::stod(Text);
    SCOPED_TRACE(Text);
    ASSERT_EQ(TCnDigits::DecimalToCnUtf8(kLower, Text), Lower(Value));
    ASSERT_EQ(WithIcuFinancialFront(TCnDigits::DecimalToCnUtf8(kTraditional, Text)), Financial(Value));
  }
}

}  // namespace
