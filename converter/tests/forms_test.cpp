// The traditional and lower-case forms: worked examples of every operation,
// the simplified upper case giving exactly the texts of today's operations,
// and the narrow forms in a GBK thread locale.

#include "UCnDigits.h"

#include "CnSamples.h"
#include "TestDates.h"
#include "TextEncoding.h"
#include "ThreadLocale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// These are the three forms besides the default. An empty {} in the calls below stands for
// simplified upper case.
constexpr TCnOptions kTraditional{TCnScript::Traditional, TCnCase::Upper};
constexpr TCnOptions kLower{TCnScript::Simplified, TCnCase::Lower};
constexpr TCnOptions kTraditionalLower{TCnScript::Traditional, TCnCase::Lower};

// One value with its two options and the text expected in each of the three forms. An empty text
// means that the converter must refuse the value, not that the check is skipped.
struct TNumberCase {
  std::int64_t Value;
  bool UseLiang, ShortTens;
  const char* Traditional;
  const char* Lower;
  const char* TraditionalLower;
};

// A 零 appears where the next written group of four digits starts with a zero, not merely because a
// group is empty: 1|0000|1000 is 壹億壹仟, but 1|0000|0001|0000 is 壹兆零壹萬. Simplified script has no
// separate unit at 10^12, so 1|0001|0000|0000 joins two groups under one 亿 as 一万零一亿. The largest
// magnitude spelled is 8 * 10^18, and one more gives an empty text. Lower case drops the 一 of a
// leading ten without ShortTens; upper case needs the option.
constexpr TNumberCase kNumberCases[] = {
    {0, false, false, "零", "零", "零"},
    {2, false, false, "貳", "二", "二"},
    {10, false, false, "壹拾", "十", "十"},
    {12, false, false, "壹拾貳", "十二", "十二"},
    {20, false, false, "貳拾", "二十", "二十"},
    {112, false, false, "壹佰壹拾貳", "一百一十二", "一百一十二"},
    {1001, false, false, "壹仟零壹", "一千零一", "一千零一"},
    {1010, false, false, "壹仟零壹拾", "一千零一十", "一千零一十"},
    {1234, false, false, "壹仟貳佰參拾肆", "一千二百三十四", "一千二百三十四"},
    {100000, false, false, "壹拾萬", "十万", "十萬"},
    {110000, false, false, "壹拾壹萬", "十一万", "十一萬"},
    {10100000, false, false, "壹仟零壹拾萬", "一千零一十万", "一千零一十萬"},
    {100001000, false, false, "壹億壹仟", "一亿一千", "一億一千"},
    {1000000000, false, false, "壹拾億", "十亿", "十億"},
    {123456789, false, false, "壹億貳仟參佰肆拾伍萬陸仟柒佰捌拾玖", "一亿二千三百四十五万六千七百八十九",
     "一億二千三百四十五萬六千七百八十九"},
    // 10^12: its own unit in traditional script, 万亿 in simplified.
    {1'000'000'000'000, false, false, "壹兆", "一万亿", "一兆"},
    {1'000'000'010'000, false, false, "壹兆零壹萬", "一万亿零一万", "一兆零一萬"},
    {1'000'100'000'000, false, false, "壹兆零壹億", "一万零一亿", "一兆零一億"},
    {1'200'000'000'000, false, false, "壹兆貳仟億", "一万二千亿", "一兆二千億"},
    {10'000'000'000'000, false, false, "壹拾兆", "十万亿", "十兆"},
    {10'000'000'000'000'000, false, false, "壹京", "一兆", "一京"},
    {10'000'000'100'000'000, false, false, "壹京零壹億", "一兆零一亿", "一京零一億"},
    {10'001'000'000'000'000, false, false, "壹京零壹兆", "一兆零一万亿", "一京零一兆"},
    {1'234'567'890'123'456'789, false, false,
     "壹佰貳拾參京肆仟伍佰陸拾柒兆捌仟玖佰零壹億貳仟參佰肆拾伍萬陸仟柒佰捌拾玖",
     "一百二十三兆四千五百六十七万八千九百零一亿二千三百四十五万六千七百八十九",
     "一百二十三京四千五百六十七兆八千九百零一億二千三百四十五萬六千七百八十九"},
    {8'000'000'000'000'000'000, false, false, "捌佰京", "八百兆", "八百京"},
    {8'000'000'000'000'000'001, false, false, "", "", ""},
    {INT64_MIN, false, false, "", "", ""},
    {-1, false, false, "負壹", "负一", "負一"},
    {-10, false, false, "負壹拾", "负十", "負十"},
    {-8'000'000'000'000'000'000, false, false, "負捌佰京", "负八百兆", "負八百京"},
    // The options keep their meaning: 两 for the 2 of 2000..2999, a silent 1 after a 0.
    {2012, true, false, "兩仟零壹拾貳", "两千零一十二", "兩千零一十二"},
    {-2012, true, false, "負兩仟零壹拾貳", "负两千零一十二", "負兩千零一十二"},
    {20000, true, false, "貳萬", "二万", "二萬"},
    {1010, false, true, "壹仟零拾", "一千零十", "一千零十"},
    {15, false, true, "拾伍", "十五", "十五"},
    {100000, false, true, "拾萬", "十万", "十萬"},
};

TEST(CnForms, EachOptionPairPicksItsOwnCharacterSet) {
  // The script and the case each decide their own half: a set picked by one
  // alone (traditional lower case as simplified lower) would write 万 and 点
  // in a traditional text.
  struct TCase {
    TCnOptions Options;
    const TCnCharSet* Set;
    char16_t Wan, Point, Zero, Three;
  };
  const TCase kCases[] = {
      {TCnOptions{}, &CnSimplifiedUpperChars, u'万', u'点', u'零', u'叁'},
      {kTraditional, &CnTraditionalUpperChars, u'萬', u'點', u'零', u'參'},
      {kLower, &CnSimplifiedLowerChars, u'万', u'点', u'〇', u'三'},
      {kTraditionalLower, &CnTraditionalLowerChars, u'萬', u'點', u'〇', u'三'},
  };
  for (const TCase& C : kCases) {
    const TCnCharSet& Set = CnCharSet(C.Options);
    EXPECT_EQ(&Set, C.Set);
    EXPECT_EQ(Set.Units[4], C.Wan);
    EXPECT_EQ(Set.Units[0], C.Point);
    EXPECT_EQ(Set.DigitZero, C.Zero);
    EXPECT_EQ(Set.Digits[3], C.Three);
  }
  EXPECT_EQ(TCnDigits::NumberToCnUtf8(kTraditionalLower, false, false, 12'345), "一萬二千三百四十五");
}

TEST(CnForms, WholeNumberWorkedExamples) {
  for (const TNumberCase& C : kNumberCases) {
    SCOPED_TRACE(C.Value);
    EXPECT_EQ(TCnDigits::NumberToCnUtf8(kTraditional, C.UseLiang, C.ShortTens, C.Value), C.Traditional);
    EXPECT_EQ(TCnDigits::NumberToCnUtf8(kLower, C.UseLiang, C.ShortTens, C.Value), C.Lower);
    EXPECT_EQ(TCnDigits::NumberToCnUtf8(kTraditionalLower, C.UseLiang, C.ShortTens, C.Value), C.TraditionalLower);
    // No locale is set here, so the narrow form is held to the same literals; NarrowFormsInGbk
    // covers a thread with another encoding.
    EXPECT_EQ(TCnDigits::NumberToCn(kTraditional, C.UseLiang, C.ShortTens, C.Value), C.Traditional);
  }
}

// Upper is the simplified upper case. The traditional text comes last here but first in
// TNumberCase, so rows cannot be copied between the two tables unchanged.
struct TDecimalCase {
  const char* Text;
  const char* Upper;
  const char* Lower;
  const char* Traditional;
};

constexpr TDecimalCase kDecimalCases[] = {
    {"13.5", "壹拾叁点伍", "十三点五", "壹拾參點伍"},
    {"-0.05", "负零点零伍", "负零点零五", "負零點零伍"},
    {"1000.010", "壹仟点零壹零", "一千点零一零", "壹仟點零壹零"},
    {"0.5", "零点伍", "零点五", "零點伍"},
    {"10.01", "壹拾点零壹", "十点零一", "壹拾點零壹"},
    {"100000.25", "壹拾万点贰伍", "十万点二五", "壹拾萬點貳伍"},
    {"2012", "贰仟零壹拾贰", "二千零一十二", "貳仟零壹拾貳"},  // no 两: a decimal is no year
    {"007.50", "柒点伍零", "七点五零", "柒點伍零"},
    {"-12.000", "负壹拾贰点零零零", "负十二点零零零", "負壹拾貳點零零零"},
    {"1000000000000.5", "壹万亿点伍", "一万亿点五", "壹兆點伍"},
    {"8000000000000000000.9", "捌佰兆点玖", "八百兆点九", "捌佰京點玖"},
    {"0.3333333333333333333333333", "零点叁叁叁叁叁叁叁叁叁叁叁叁叁叁叁叁叁叁叁叁叁叁叁叁叁",
     "零点三三三三三三三三三三三三三三三三三三三三三三三三三",
     "零點參參參參參參參參參參參參參參參參參參參參參參參參參"},
    // A zero value has no sign.
    {"-0", "零", "零", "零"},
    {"-0.00", "零点零零", "零点零零", "零點零零"},
    // Not a decimal as written, or beyond the whole numbers spelled.
    {"", "", "", ""},
    {"-", "", "", ""},
    {"1.", "", "", ""},
    {".5", "", "", ""},
    {"+1", "", "", ""},
    {"1.2.3", "", "", ""},
    {"1,5", "", "", ""},
    {" 1", "", "", ""},
    {"1e3", "", "", ""},
    {"--1", "", "", ""},
    {"8000000000000000001", "", "", ""},
    {"99999999999999999999.5", "", "", ""},
    // Past 64 bits: 2^64 and 2 * 10^19 would wrap round to 0 and to a number below the limit.
    {"18446744073709551616", "", "", ""},
    {"20000000000000000000.5", "", "", ""},
    {"0000000000000000000000012.5", "壹拾贰点伍", "十二点五", "壹拾貳點伍"},
    {"1.5a", "", "", ""},
    {"1.a5", "", "", ""},
    {"1a.5", "", "", ""},
    {"-0.001", "负零点零零壹", "负零点零零一", "負零點零零壹"},
};

TEST(CnForms, DecimalWorkedExamples) {
  for (const TDecimalCase& C : kDecimalCases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(TCnDigits::DecimalToCnUtf8({}, C.Text), C.Upper);
    EXPECT_EQ(TCnDigits::DecimalToCnUtf8(kLower, C.Text), C.Lower);
    EXPECT_EQ(TCnDigits::DecimalToCnUtf8(kTraditional, C.Text), C.Traditional);
  }
  // The text's own length counts, past a NUL too.
  EXPECT_EQ(TCnDigits::DecimalToCnUtf8({}, std::string_view("1\0"
                                                            "5",
                                                            3)),
            "");
  // The view ends before the 5, so only the 1 is spelled. The literal in the check above is split
  // in two because "\05" would be read as a single octal escape.
  EXPECT_EQ(TCnDigits::DecimalToCnUtf8({}, std::string_view("15", 1)), "壹");
}

/// Every length of whole part from 1 to 24 digits, each followed by nothing, a
/// fraction or a stray byte, each at offsets that put its end anywhere within
/// eight bytes: the text is the whole number's own spelling, or none past 19
/// digits or the limit. The whole part is read eight bytes at a time, so its end
/// and the text's may fall on any byte of a word.
TEST(CnForms, DecimalWholePartOfEveryLength) {
  for (std::size_t Length = 1; Length <= 24; ++Length) {
    for (const char First : {'1', '7', '9'}) {
      std::string Whole(Length, '0');
      Whole[0] = First;
      for (std::size_t I = 1; I < Length; ++I) Whole[I] = static_cast<char>('0' + (I * 7 + Length) % 10);
      const bool Fits = Length <= 19 && std::stoull(Whole) <= 8'000'000'000'000'000'000u;
      const std::string Spelled =
          Fits ? TCnDigits::NumberToCnUtf8({}, false, false, static_cast<std::int64_t>(std::stoull(Whole))) : "";
      for (const char* Lead : {"", "-", "0", "00000000"}) {
        const std::string Sign = Lead[0] == '-' && Fits ? "负" : "";
        SCOPED_TRACE(std::string(Lead) + Whole);
        EXPECT_EQ(TCnDigits::DecimalToCnUtf8({}, std::string(Lead) + Whole), Sign + Spelled);
        EXPECT_EQ(TCnDigits::DecimalToCnUtf8({}, std::string(Lead) + Whole + ".5"),
                  Fits ? Sign + Spelled + "点伍" : "");
        for (const char Stray : {'/', ':', ' ', '\0', '\x80', '\xB0'})
          EXPECT_EQ(TCnDigits::DecimalToCnUtf8({}, std::string(Lead) + Whole + Stray + "5"), "");
      }
    }
  }
  // A stray byte in the whole part at each place of the first three words.
  for (std::size_t At = 0; At < 24; ++At) {
    std::string Text(24, '1');
    Text[At] = '/';
    EXPECT_EQ(TCnDigits::DecimalToCnUtf8({}, Text + ".5"), "") << At;
  }
}

TEST(CnForms, DigitStringsDatesTimesAndAmounts) {
  // Unlike the date functions, these accept a point, spelled 点 or 點. The lower-case zero is 〇 and
  // the upper-case one 零.
  EXPECT_EQ(TCnDigits::DigitsToCnUtf8(kLower, "2012.05"), "二〇一二点〇五");
  EXPECT_EQ(TCnDigits::DigitsToCnUtf8(kTraditionalLower, "2012.05"), "二〇一二點〇五");
  EXPECT_EQ(TCnDigits::DigitsToCnUtf8(kTraditional, "2012.05"), "貳零壹貳點零伍");
  EXPECT_EQ(TCnDigits::DigitsToCnUtf8(kLower, "20-12"), "");

  const TDateTime Day = DateTimeOf(2026, 12, 21, 12.5);
  // Only a year written digit by digit uses 〇. Month and day are spelled as numbers, whose zero is
  // 零, which explains the mixed 〇年零月零日 further down.
  EXPECT_EQ(TCnDigits::DateToCnUtf8(kLower, true, Day), "二〇二六年十二月二十一日");
  // Read as a number, the year 2026 takes 两 without any option being passed, unlike NumberToCn,
  // where UseLiang asks for it.
  EXPECT_EQ(TCnDigits::DateToCnUtf8(kLower, false, Day), "两千零二十六年十二月二十一日");
  EXPECT_EQ(TCnDigits::DateToCnUtf8(kTraditionalLower, true, Day), "二〇二六年十二月二十一日");
  EXPECT_EQ(TCnDigits::DateToCnUtf8(kTraditional, true, Day), "貳零貳陸年壹拾貳月貳拾壹日");
  EXPECT_EQ(TCnDigits::DateToCnUtf8(kTraditional, false, Day), "兩仟零貳拾陸年壹拾貳月貳拾壹日");
  const TDateTime October = DateTimeOf(2010, 10, 20);
  EXPECT_EQ(TCnDigits::DateToCnUtf8(kLower, true, October), "二〇一〇年十月二十日");
  EXPECT_EQ(TCnDigits::DateToCnUtf8(kLower, false, DateTimeOf(12, 1, 10)), "十二年一月十日");
  // The bank form pads round tens as well: month 10 becomes 零壹拾 and day 20 becomes 零貳拾, though
  // both already have two digits.
  EXPECT_EQ(TCnDigits::DateToCnBankUtf8(TCnScript::Traditional, true, October), "貳零壹零年零壹拾月零貳拾日");
  EXPECT_EQ(TCnDigits::DateToCnBankUtf8(TCnScript::Traditional, false, October), "兩仟零壹拾年零壹拾月零貳拾日");
  // Before 0001-01-01 every part is 0; after 9999-12-31 there is no date.
  EXPECT_EQ(TCnDigits::DateToCnUtf8(kLower, true, -700000), "〇年零月零日");
  EXPECT_EQ(TCnDigits::DateToCnUtf8(kLower, true, 3e6), "");

  // The last argument of DateTimeOf is in hours, so 1e-7 adds 0.36 ms. That keeps a sum such as 12
  // + 30/60 + 45/3600 from landing just below its second and being spelled as the one before, yet
  // is too small to reach the next.
  const auto Time = [](int H, int M, int S) { return DateTimeOf(2012, 10, 28, H + M / 60.0 + S / 3600.0 + 1e-7); };
  EXPECT_EQ(TCnDigits::TimeToCnUtf8(kLower, true, Time(12, 30, 45)), "十二时三十分四十五秒");
  EXPECT_EQ(TCnDigits::TimeToCnUtf8(kLower, true, Time(9, 5, 7)), "九时五分七秒");
  EXPECT_EQ(TCnDigits::TimeToCnUtf8(kLower, true, Time(10, 0, 0)), "十时零分零秒");
  // Without seconds the text ends at 分; with them, zero parts are still written out, as in 十时零分零秒
  // above.
  EXPECT_EQ(TCnDigits::TimeToCnUtf8(kLower, false, Time(11, 19, 0)), "十一时十九分");
  // A time in upper case writes 12 as 拾貳, without the 壹 that a date puts in front of it.
  EXPECT_EQ(TCnDigits::TimeToCnUtf8(kTraditional, true, Time(12, 30, 45)), "拾貳時參拾分肆拾伍秒");
  EXPECT_EQ(TCnDigits::TimeToCnUtf8(kTraditionalLower, true, Time(23, 59, 59)), "二十三時五十九分五十九秒");

  // The scaled integer counts ten-thousandths, so 12'345'600 is 1234.56.
  EXPECT_EQ(TCnDigits::CurrencyToCnUtf8(TCnScript::Traditional, Currency::FromScaled(12'345'600)),
            "壹仟貳佰參拾肆元伍角陸分");
  EXPECT_EQ(TCnDigits::CurrencyToCnUtf8(TCnScript::Traditional, Currency::FromScaled(-52'000)), "負伍元貳角整");
  EXPECT_EQ(TCnDigits::CurrencyToCnUtf8(TCnScript::Traditional, Currency::FromScaled(10'000'000'000'000'000)),
            "壹兆元整");
  // The largest amount is 922337203685477.5807. It is rounded to two decimals, .58, and its group
  // 0368 brings in the 零 before 參佰.
  EXPECT_EQ(TCnDigits::CurrencyToCnUtf8(TCnScript::Traditional, Currency::FromScaled(INT64_MAX)),
            "玖佰貳拾貳兆參仟參佰柒拾貳億零參佰陸拾捌萬伍仟肆佰柒拾柒元伍角捌分");
}

/// Every text of the simplified upper case is today's, over a wide sample of
/// every operation: the default options change nothing.
// The traditional and everyday group spellings are made by the first
// spelling that needs them (each test runs in a process of its own, so here
// that is one of these threads): threads that all begin with one at the same
// moment must each find the tables whole.
TEST(CnForms, TheFirstSpellingsOnManyThreadsAtOnceAgree) {
  // The value fills all five digit groups, 123|4567|8901|2345|6789, so an unfinished table entry
  // for any of them would show in the text.
  constexpr std::int64_t kValue = 1'234'567'890'123'456'789;
  constexpr std::size_t kThreads = 8;
  // Sized before the threads start, so each thread writes its own element: no lock is needed and
  // no reallocation can move the strings.
  std::vector<std::string> Traditional(kThreads), Lower(kThreads);
  // Holds the threads back until all have been created. Without it the first could finish its
  // spelling before the last exists, and the race would not be tried.
  std::atomic<bool> Go{false};
  std::vector<std::thread> Threads;
  for (std::size_t I = 0; I < kThreads; ++I) {
    // The index is captured by value because the loop goes on changing its own I. The rest is
    // captured by reference and outlives the threads, which are joined in this test.
    Threads.emplace_back([&, I] {
      while (!Go.load()) std::this_thread::yield();
      Traditional[I] = TCnDigits::NumberToCnUtf8(kTraditional, false, false, kValue);
      Lower[I] = TCnDigits::NumberToCnUtf8(kLower, false, false, kValue);
    });
  }
  Go = true;
  // The results may be read only after the joins, which order every thread's writes before the
  // checks below.
  for (std::thread& T : Threads) T.join();
  for (std::size_t I = 0; I < kThreads; ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Traditional[I], "壹佰貳拾參京肆仟伍佰陸拾柒兆捌仟玖佰零壹億貳仟參佰肆拾伍萬陸仟柒佰捌拾玖");
    EXPECT_EQ(Lower[I], "一百二十三兆四千五百六十七万八千九百零一亿二千三百四十五万六千七百八十九");
  }
}

TEST(CnForms, TheDefaultOptionsGiveTodaysTexts) {
  // The fixed seed gives the same sample on every run, so a failure can be repeated.
  std::mt19937_64 Random(19);
  for (int Digits = 1; Digits <= 19; ++Digits) {
    for (int I = 0; I < 400; ++I) {
      // Nineteen digits can pass the spelling limit and even the signed range. The comparison
      // still holds, because both functions receive the same V and must also agree on an empty
      // text.
      const auto M = static_cast<std::int64_t>(cnsamples::RandomMagnitude(Random, Digits));
      for (const std::int64_t V : {M, -M}) {
        for (const bool Liang : {false, true}) {
          for (const bool Short : {false, true}) {
            ASSERT_EQ(TCnDigits::NumberToCnUtf8({}, Liang, Short, V), TCnDigits::NumberToCnUpperUtf8(Liang, Short, V));
            ASSERT_EQ(TCnDigits::NumberToCn({}, Liang, Short, V), TCnDigits::NumberToCnUpper(Liang, Short, V));
          }
        }
        const std::string Text = std::to_string(V);
        // A decimal has neither option, so the matching whole-number call switches both off.
        ASSERT_EQ(TCnDigits::DecimalToCnUtf8({}, Text), TCnDigits::NumberToCnUpperUtf8(false, false, V));
        // For a negative V the text starts with "-", which is no digit, so this also compares how
        // the two functions refuse input.
        ASSERT_EQ(TCnDigits::DigitsToCnUtf8({}, Text), TCnDigits::DigitsToCnUpperUtf8(Text));
      }
    }
  }
  // The first sample lies before 0001-01-01, so the all-zero date is compared too. The step of 37
  // days keeps the run short while moving through months and days.
  for (std::int64_t Day = cnsamples::kFirstDay - 3; Day <= cnsamples::kLastDay + 3; Day += 37) {
    // Below zero the added 0.3 makes the value cut to the following day, Day + 1. That does no
    // harm, since the two functions are compared with each other and not with a calendar.
    const auto Value = static_cast<TDateTime>(Day) + 0.3;
    for (const bool Digits : {false, true}) {
      ASSERT_EQ(TCnDigits::DateToCnUtf8({}, Digits, Value), TCnDigits::DateToCnUpperUtf8(Digits, Value));
      ASSERT_EQ(TCnDigits::DateToCnBankUtf8(TCnScript::Simplified, Digits, Value),
                TCnDigits::DateToCnBankUtf8(Digits, Value));
    }
  }
  for (int Second = 0; Second < 86400; Second += 7) {
    // Half a second past the mark keeps rounding errors in the division from tipping the value
    // into a neighbouring second.
    const TDateTime Value = 41210 + (Second + 0.5) / 86400.0;
    ASSERT_EQ(TCnDigits::TimeToCnUtf8({}, true, Value), TCnDigits::TimeToCnUpperUtf8(true, Value));
  }
  // An ASSERT inside the lambda leaves only the lambda, so a failure here does not stop the
  // remaining amounts as it stops the loops above.
  cnsamples::ForEachAmountClass({0}, [](std::int64_t Scaled) {
    const Currency Value = Currency::FromScaled(Scaled);
    ASSERT_EQ(TCnDigits::CurrencyToCnUtf8(TCnScript::Simplified, Value), TCnDigits::CurrencyToCnUpperUtf8(Value));
  });
}

/// The narrow forms hand the same characters out in the thread's encoding:
/// GBK holds every traditional and lower-case numeral, 〇 included.
TEST(CnForms, NarrowFormsInGbk) {
  const TDateTime Day = DateTimeOf(2026, 12, 21, 12.5);
  for (const TCnOptions Options : {kTraditional, kLower, kTraditionalLower}) {
    // The reference texts are made before the locale is switched, in the same order as the narrow
    // ones below, as the two arrays are compared by index.
    std::string Utf8[6];
    Utf8[0] = TCnDigits::NumberToCnUtf8(Options, true, false, -1'234'567'890'123'456'789);
    Utf8[1] = TCnDigits::DecimalToCnUtf8(Options, "-1000.010");
    Utf8[2] = TCnDigits::DigitsToCnUtf8(Options, "2012.05");
    Utf8[3] = TCnDigits::DateToCnUtf8(Options, true, Day);
    Utf8[4] = TCnDigits::TimeToCnUtf8(Options, true, Day);
    // The lowest scaled value has no positive counterpart in 64 bits, so this also covers an
    // amount whose sign cannot simply be flipped.
    Utf8[5] = TCnDigits::CurrencyToCnUtf8(Options.Script, Currency::FromScaled(INT64_MIN));
    TThreadLocale Gbk("zh_CN.GBK");
    // If the system lacks this locale the test fails here, instead of comparing texts made in some
    // other encoding.
    ASSERT_TRUE(Gbk.Ok());
    const std::string Narrow[6] = {
        TCnDigits::NumberToCn(Options, true, false, -1'234'567'890'123'456'789),
        TCnDigits::DecimalToCn(Options, "-1000.010"),
        TCnDigits::DigitsToCn(Options, "2012.05"),
        TCnDigits::DateToCn(Options, true, Day),
        TCnDigits::TimeToCn(Options, true, Day),
        TCnDigits::CurrencyToCn(Options.Script, Currency::FromScaled(INT64_MIN)),
    };
    for (int I = 0; I < 6; ++I) {
      SCOPED_TRACE(Utf8[I]);
      // Each character used here takes three bytes in UTF-8 and two in GBK: the seven characters
      // of 二〇一二点〇五 are 21 bytes against 14. A one-byte replacement such as "?" would break the
      // count.
      EXPECT_EQ(Narrow[I].size(), Utf8[I].size() / 3 * 2);  // two bytes a character, none replaced
      // The bytes of the two encodings differ, so both texts are decoded to wide characters first.
      // This happens while the GBK locale is still set, as the narrow text is to be read in that
      // encoding.
      EXPECT_EQ(NarrowToWide(Narrow[I]), Utf8ToWide(Utf8[I]));
    }
  }
}

}  // namespace
