/*
 * Checks the spelling of whole numbers by TCnDigits in its narrow, UTF-8 and buffer forms. Four
 * sources supply the expected answers: the rows of numbers.tsv, a reader that turns the text back
 * into a number, a second speller that walks the decimal places, and short lists of literal texts.
 * Expected texts are UTF-8, so the direct comparisons of the narrow form need a thread whose
 * locale is UTF-8. The random values come from fixed seeds, so a failing value comes up again on
 * the next run.
 */
#include "UCnDigits.h"

#include "CnNumeralReader.h"
#include "TsvTable.h"
#include "Utf8Forms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

namespace {

// Joined by literal concatenation, so the macro must expand to a string literal.
const std::string kNumbers = DAXIE_TEST_DATA "/numbers.tsv";

TEST(NumberToCnUpper, WorkedExamples) {
  const auto Rows = LoadTsv(kNumbers, 4);
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Where(kNumbers));
    const std::int64_t Value = std::stoll(Row[0]);
    const std::string& Plain = Row[1];
    // "same" in a column means that the option leaves the plain text unchanged.
    const std::string& Short = Row[2] == "same" ? Plain : Row[2];
    const std::string& Liang = Row[3] == "same" ? Plain : Row[3];
    EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, Value), Plain);
    EXPECT_EQ(TCnDigits::NumberToCnUpper(false, true, Value), Short);
    EXPECT_EQ(TCnDigits::NumberToCnUpper(true, false, Value), Liang);
  }
  // The UTF-8 and buffer forms, from the same rows, whatever the thread's locale.
  UnderEveryThreadLocale([&] {
    for (const auto& Row : Rows) {
      SCOPED_TRACE(Row.Where(kNumbers));
      const std::int64_t Value = std::stoll(Row[0]);
      const std::string& Plain = Row[1];
      for (const bool ShortTens : {false, true}) {
        for (const bool UseLiang : {false, true}) {
          if (ShortTens && UseLiang) continue;  // the table has no column for both
          const std::string& Expected = ShortTens  ? (Row[2] == "same" ? Plain : Row[2])
                                        : UseLiang ? (Row[3] == "same" ? Plain : Row[3])
                                                   : Plain;
          EXPECT_EQ(TCnDigits::NumberToCnUpperUtf8(UseLiang, ShortTens, Value), Expected);
          EXPECT_EQ(WrittenTo([&](std::span<char> Out) {
                      return TCnDigits::NumberToCnUpperTo(Out, UseLiang, ShortTens, Value);
                    }),
                    Expected);
        }
      }
    }
  });
}

// In 2010 the two options act on different digits: the leading 贰 becomes 两, and the 壹 of the tens
// is dropped because the hundreds digit above it is zero, which leaves 零拾.
TEST(NumberToCnUpper, BothOptionsTogether) {
  EXPECT_EQ(TCnDigits::NumberToCnUpper(true, true, 2010), "两仟零拾");
  EXPECT_EQ(TCnDigits::NumberToCnUpper(true, true, -2010), "负两仟零拾");
  EXPECT_EQ(TCnDigits::NumberToCnUpper(true, true, 0), "零");
  EXPECT_EQ(TCnDigits::NumberToCnUpperUtf8(true, true, -2010), "负两仟零拾");
}

TEST(NumberToCnUpper, EverythingBeyondTheLimitIsEmpty) {
  constexpr std::int64_t kLimit = 8'000'000'000'000'000'000;
  // The limit itself is still spelled, so the values start one past it on either side. INT64_MIN
  // is among them because its magnitude has no positive int64.
  for (const std::int64_t Value :
       {kLimit + 1, kLimit + 12345, INT64_MAX - 1, INT64_MAX, -kLimit - 1, INT64_MIN + 1, INT64_MIN})
    for (const bool Liang : {false, true})
      for (const bool Short : {false, true}) {
        EXPECT_EQ(TCnDigits::NumberToCnUpper(Liang, Short, Value), "") << Value;
        EXPECT_EQ(TCnDigits::NumberToCnUpperUtf8(Liang, Short, Value), "") << Value;
        char Buffer[TCnDigits::CnMaxUtf8Bytes];
        EXPECT_EQ(TCnDigits::NumberToCnUpperTo(Buffer, Liang, Short, Value), 0u) << Value;
      }
}

// A value whose digits are each zero half of the time, so that runs of zeros,
// zero groups and zero thousands places come up in every position.
std::int64_t ZeroRichValue(std::mt19937_64& Random, int Digits) {
  // Built unsigned because 19 digits can reach 9999999999999999999, which fits in uint64 but not
  // in int64. Such a value turns negative in the cast below, so callers must bring 19-digit values
  // back into range.
  std::uint64_t Value = 1 + Random() % 9;  // the leading digit is not zero
  for (int I = 1; I < Digits; ++I) Value = Value * 10 + (Random() % 2 ? 0 : Random() % 10);
  return static_cast<std::int64_t>(Value);
}

// The ASSERTs leave only this function, so a caller that wants to stop has to ask HasFatalFailure.
void CheckReadsBack(bool UseLiang, bool ShortTens, std::int64_t Value) {
  const std::string Text = TCnDigits::NumberToCnUpper(UseLiang, ShortTens, Value);
  const auto Read = cnreader::ReadNumber(Text);
  ASSERT_TRUE(Read.has_value()) << Value << " -> " << Text;
  ASSERT_EQ(*Read, Value) << Text;
  ASSERT_EQ(Text.find("零零"), std::string::npos) << Value << " -> " << Text;
  if (Text != "零") {
    ASSERT_FALSE(Text.ends_with("零")) << Value << " -> " << Text;
  }
  // No 零 before a digit in a thousands place.
  const auto Chars = *cnreader::DecodeUtf8(Text);
  // Written as I + 2 < size because size() - 2 would wrap around for a text of one character, such
  // as 零.
  for (std::size_t I = 0; I + 2 < Chars.size(); ++I)
    ASSERT_FALSE(Chars[I] == U'零' && cnreader::DigitOf(Chars[I + 1]) > 0 && Chars[I + 2] == U'仟') << Text;
  const std::uint64_t M = Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
  // 两 must appear exactly when the option is on and the magnitude lies in 2000 to 2999: 2012 has
  // it, while 12000 and 2000000 do not.
  ASSERT_EQ(Text.find("两") != std::string::npos, UseLiang && M / 1000 == 2) << Text;
}

TEST(NumberToCnUpper, IndependentReaderReadsBackEveryMagnitude) {
  std::mt19937_64 Random(20121028);
  for (const bool UseLiang : {false, true}) {
    for (const bool ShortTens : {false, true}) {
      for (std::int64_t Value = 0; Value <= 12000; ++Value) {
        CheckReadsBack(UseLiang, ShortTens, Value);
        CheckReadsBack(UseLiang, ShortTens, -Value);
      }
      for (int Digits = 1; Digits <= 19; ++Digits) {
        for (int I = 0; I < 3000; ++I) {
          std::int64_t Value = ZeroRichValue(Random, Digits);
          // The modulus is the limit plus one, so the limit itself can still come up. The
          // remainder keeps the sign: 9999999999999999999 arrives as -8446744073709551617 and
          // becomes -446744073709551616. Either way the magnitude is at most the limit, and
          // negating it cannot overflow.
          if (Digits == 19) Value %= 8'000'000'000'000'000'001;
          CheckReadsBack(UseLiang, ShortTens, Value);
          CheckReadsBack(UseLiang, ShortTens, -Value);
        }
      }
      CheckReadsBack(UseLiang, ShortTens, 8'000'000'000'000'000'000);
      CheckReadsBack(UseLiang, ShortTens, -8'000'000'000'000'000'000);
      // Asked once for each pair of options, so the remaining values of a failing pair are still
      // checked and reported.
      if (HasFatalFailure()) return;
    }
  }
}

// The rules walked place by place, from 10^19 down to the ones, straight into
// UTF-8: a second, independent spelling that the converter's group-by-group
// spelling must match character for character, so a 零 in the wrong place
// (which the reader above would read past) is caught too.
std::string SpellByPlaces(bool UseLiang, bool ShortTens, std::int64_t Value) {
  static const char* const kDigit[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
  // Indexed by the power of ten. The entries at 4, 8, 12 and 16 close a group of four places; the
  // second 万, at 12, is read together with the 亿 at 8 as 万亿.
  static const char* const kUnit[] = {"",   "拾", "佰", "仟", "万", "拾", "佰", "仟", "亿", "拾",
                                      "佰", "仟", "万", "拾", "佰", "仟", "兆", "拾", "佰", "仟"};
  const std::uint64_t M = Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
  if (M > 8'000'000'000'000'000'000ULL) return "";
  std::string Out = Value < 0 ? "负" : "";
  std::string Digits = std::to_string(M);
  // After the limit check M has at most 19 digits, so the subtraction cannot wrap and the digit
  // for 10^19 is a zero.
  Digits.insert(0, 20 - Digits.size(), '0');
  bool Written = false;
  // Above is the digit one place to the left. The zero at 10^19 resets it before any other digit
  // is seen, so the leading digit of a number also finds a zero above it. Last is the place of the
  // latest nonzero digit, read only once Written is set.
  int Above = 1, Last = 0;
  for (int D = 19; D >= 0; --D) {
    const int C = Digits[static_cast<std::size_t>(19 - D)] - '0';
    if (C != 0) {
      // A gap of zeros gives one 零, written when the next nonzero digit comes, so trailing zeros
      // give none. A digit in a thousands place takes no 零: 105000 is 壹拾万伍仟.
      if (Written && Above == 0 && D % 4 != 3) Out += "零";
      Written = true;
      if (!(ShortTens && D % 4 == 1 && C == 1 && Above == 0)) Out += kDigit[C];
      Out += kUnit[D];
      Last = D;
    } else if (Written && D % 4 == 0 && D > 0 && Last - D < ((D == 8 || D == 16) ? 8 : 4)) {
      Out += kUnit[D];
    }
    Above = C;
  }
  if (M == 0) Out = "零";
  // Each of these characters takes three bytes in UTF-8. A magnitude of 2000 to 2999 begins with
  // 贰, at byte 0 or, after 负, at byte 3.
  if (UseLiang && M / 1000 == 2) Out.replace(Value < 0 ? 3 : 0, 3, "两");
  return Out;
}

TEST(NumberToCnUpper, MatchesThePlaceByPlaceWalk) {
  std::mt19937_64 Random(8000);
  for (int Digits = 1; Digits <= 19; ++Digits) {
    for (int I = 0; I < 5000; ++I) {
      std::int64_t Value = ZeroRichValue(Random, Digits);
      if (Digits == 19) Value %= 8'000'000'000'000'000'001;
      if (I % 2) Value = -Value;
      for (const bool UseLiang : {false, true}) {
        for (const bool ShortTens : {false, true}) {
          const std::string Expected = SpellByPlaces(UseLiang, ShortTens, Value);
          ASSERT_EQ(TCnDigits::NumberToCnUpper(UseLiang, ShortTens, Value), Expected)
              << Value << " UseLiang " << UseLiang << " ShortTens " << ShortTens;
          ASSERT_EQ(TCnDigits::NumberToCnUpperUtf8(UseLiang, ShortTens, Value), Expected)
              << Value << " UseLiang " << UseLiang << " ShortTens " << ShortTens;
          char Buffer[TCnDigits::CnMaxUtf8Bytes];
          ASSERT_EQ(std::string(Buffer, TCnDigits::NumberToCnUpperTo(Buffer, UseLiang, ShortTens, Value)), Expected)
              << Value << " UseLiang " << UseLiang << " ShortTens " << ShortTens;
        }
      }
    }
  }
}

// Every group of four places, alone and as the 万 and 万亿 groups of a larger
// number, with every option: the group spellings behind the converter are
// built once for both ShortTens settings, and in UTF-8 as well as UTF-16.
TEST(NumberToCnUpper, EveryGroupMatchesThePlaceByPlaceWalk) {
  for (std::int64_t Group = 0; Group < 10000; ++Group) {
    // For group 1 these are 1, 10007 and -1000000001010. The added 7 and 1010 make the text go on
    // after the group, so the 零 and the units between groups are checked too.
    for (const std::int64_t Value : {Group, Group * 10000 + 7, -(Group * 1'000'000'000'000 + 1010)}) {
      for (const bool UseLiang : {false, true}) {
        for (const bool ShortTens : {false, true}) {
          const std::string Expected = SpellByPlaces(UseLiang, ShortTens, Value);
          ASSERT_EQ(TCnDigits::NumberToCnUpper(UseLiang, ShortTens, Value), Expected)
              << Value << " UseLiang " << UseLiang << " ShortTens " << ShortTens;
          ASSERT_EQ(TCnDigits::NumberToCnUpperUtf8(UseLiang, ShortTens, Value), Expected)
              << Value << " UseLiang " << UseLiang << " ShortTens " << ShortTens;
        }
      }
    }
  }
}

TEST(NumberToCnUpper, ShortTensDropsOnlyALeadingOrZeroLedOne) {
  struct {
    std::int64_t Value;
    const char* Text;
  } const kCases[] = {
      {10, "拾"},          {19, "拾玖"},         {110, "壹佰壹拾"},
      {1010, "壹仟零拾"},  {100000, "拾万"},     {1100000, "壹佰壹拾万"},
      {10010, "壹万零拾"}, {1000000000, "拾亿"}, {1010000000, "拾亿壹仟万"},
      {20, "贰拾"},
  };
  // The expected texts are literals, so this check does not lean on SpellByPlaces. 110 keeps its 壹
  // because the digit above the tens is 1, while 10010 has a zero there and loses it.
  for (const auto& C : kCases) EXPECT_EQ(TCnDigits::NumberToCnUpper(false, true, C.Value), C.Text) << C.Value;
}

}  // namespace
