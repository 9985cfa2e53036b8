/*
 * Checks how a date-time value is spelled as a Chinese clock time, in the narrow forms, the UTF-8
 * forms and the aliased second style. Values are a day number counted from 1899-12-30 plus seconds
 * divided by 86400. Expected texts come from a table for chosen times; for the whole day, the
 * output is read back into numbers and compared with the second it was made from. An alias list
 * has to be filled and set on a converter before ApplyAlias can give the second style. The
 * remaining tests pin the edges: rounding near midnight, negative values and the ends of the date
 * range.
 */
#include "UCnDigits.h"

#include "CnNumeralReader.h"
#include "TsvTable.h"
#include "Utf8Forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kTimes = DAXIE_TEST_DATA "/times.tsv";
// 零, 分 and 秒 have no entry and so stay as they are, while 时 turns into 点: 拾贰时叁拾分 becomes 十二点三十分.
const std::string kTimeAliasText = "壹=一,贰=二,叁=三,肆=四,伍=五,陆=六,柒=七,捌=八,玖=九,拾=十,时=点";

constexpr double kSecondsPerDay = 86400.0;
constexpr TDateTime k20121028 = 41210.0;
constexpr TDateTime k00010101 = -693593.0;
constexpr TDateTime k99991231 = 2958465.0;

// Reads fixed columns, so the hour needs its leading zero: "12:30:45" gives 45045 / 86400. The
// divisor is a double; an integer one would cut the result to 0.
TDateTime ParseClock(const std::string& Hms) {
  return (std::stoi(Hms.substr(0, 2)) * 3600 + std::stoi(Hms.substr(3, 2)) * 60 + std::stoi(Hms.substr(6, 2))) /
         kSecondsPerDay;
}

TEST(TimeToCnUpper, WorkedExamples) {
  TStringList List;
  List.SetCommaText(kTimeAliasText);
  TCnDigits Converter;
  Converter.SetAlias(&List);
  const auto Rows = LoadTsv(kTimes, 4);
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Where(kTimes));
    const TDateTime Value = k20121028 + ParseClock(Row[0]);
    EXPECT_EQ(TCnDigits::TimeToCnUpper(true, Value), Row[1]);
    EXPECT_EQ(TCnDigits::TimeToCnUpper(false, Value), Row[2]);
    EXPECT_EQ(Converter.ApplyAlias(TCnDigits::TimeToCnUpper(true, Value)), Row[3]);
  }
  // Only the UTF-8 forms are repeated here, since narrow text follows the thread's encoding and
  // would not match the table's UTF-8 everywhere.
  UnderEveryThreadLocale([&] {
    for (const auto& Row : Rows) {
      SCOPED_TRACE(Row.Where(kTimes));
      const TDateTime Value = k20121028 + ParseClock(Row[0]);
      EXPECT_EQ(TCnDigits::TimeToCnUpperUtf8(true, Value), Row[1]);
      EXPECT_EQ(TCnDigits::TimeToCnUpperUtf8(false, Value), Row[2]);
    }
  });
}

struct TReadTime {
  std::int64_t Hour, Minute, Second;
};

/// Reads "H时M分S秒" back, part by part, through the independent numeral
/// reader; nullopt unless every part is a number written the way times are:
/// 零 only for 0 itself, and 10 to 19 without 壹.
std::optional<TReadTime> ReadTime(const std::string& Text) {
  const auto Chars = cnreader::DecodeUtf8(Text);
  if (!Chars) return std::nullopt;
  std::int64_t Parts[3];
  std::size_t From = 0;
  const char32_t kMarks[3] = {U'时', U'分', U'秒'};
  for (int I = 0; I < 3; ++I) {
    // Searching from the end of the previous part forces the order 时, 分, 秒. Positions count
    // characters, not bytes, so one step past the mark starts the next part.
    const std::size_t At = Chars->find(kMarks[I], From);
    if (At == std::u32string::npos) return std::nullopt;
    const std::u32string_view Part = std::u32string_view(*Chars).substr(From, At - From);
    const auto Value = cnreader::ReadNumber(Part);
    if (!Value) return std::nullopt;
    if (Part.find(U'零') != std::u32string_view::npos && Part != U"零") return std::nullopt;
    if (Part.starts_with(U"壹拾")) return std::nullopt;
    Parts[I] = *Value;
    From = At + 1;
  }
  // Nothing may follow 秒.
  if (From != Chars->size()) return std::nullopt;
  return TReadTime{Parts[0], Parts[1], Parts[2]};
}

TEST(TimeToCnUpper, EverySecondOfTheDayReadsBack) {
  for (int S = 0; S < 86400; ++S) {
    // Half a second in: the millisecond part is dropped, never rounded up.
    const std::string Text = TCnDigits::TimeToCnUpper(true, k20121028 + (S + 0.5) / kSecondsPerDay);
    const auto Read = ReadTime(Text);
    ASSERT_TRUE(Read.has_value()) << S << " -> " << Text;
    ASSERT_EQ(Read->Hour * 3600 + Read->Minute * 60 + Read->Second, S) << Text;
    // The sum alone would accept 61 seconds as 1 minute 1 second, so the ranges are checked too.
    ASSERT_TRUE(Read->Minute < 60 && Read->Second < 60) << Text;
    // Without seconds it is the same text up to 分.
    ASSERT_EQ(TCnDigits::TimeToCnUpper(false, k20121028 + S / kSecondsPerDay) + Text.substr(Text.rfind("分") + 3),
              Text);
    // The date does not count, at either end of the range and before 1899-12-30.
    ASSERT_EQ(TCnDigits::TimeToCnUpper(true, k99991231 + S / kSecondsPerDay), Text);
    // Before 1899-12-30 the fraction is subtracted yet still counts forward from midnight:
    // -693593.25 is 06:00 on 0001-01-01.
    ASSERT_EQ(TCnDigits::TimeToCnUpper(true, k00010101 - S / kSecondsPerDay), Text);
  }
}

TEST(TimeStyle2Utf8, IsTheWindowsAliasListOverStyleOneForEverySecondUnderEveryLocale) {
  // The window's way, under the pinned UTF-8 locale: the list filled from the
  // comma text, ApplyAlias over the narrow text.
  TStringList List;
  List.SetCommaText(kTimeAliasText);
  TCnDigits Converter;
  Converter.SetAlias(&List);
  // Holds two texts per second, with seconds first, so second S starts at index 2 * S; the
  // comparison loop below must run in the same order.
  std::vector<std::string> Window;
  for (int S = 0; S < 86400; ++S)
    for (const bool WithSeconds : {true, false})
      Window.push_back(Converter.ApplyAlias(TCnDigits::TimeToCnUpper(WithSeconds, k20121028 + S / kSecondsPerDay)));
  EXPECT_EQ(Window[2 * 45045], "十二点三十分四十五秒");
  UnderEveryThreadLocale([&] {
    // Starts again at 0 for each locale, because the lambda runs once per locale.
    std::size_t I = 0;
    for (int S = 0; S < 86400; ++S)
      for (const bool WithSeconds : {true, false})
        ASSERT_EQ(TCnDigits::TimeStyle2Utf8(WithSeconds, k20121028 + S / kSecondsPerDay), Window[I++]) << S;
  });
  EXPECT_EQ(TCnDigits::TimeStyle2Utf8(true, std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(TimeToCnUpper, SecondsAreTruncatedAndMidnightComesHalfAMillisecondEarly) {
  EXPECT_EQ(TCnDigits::TimeToCnUpper(true, k20121028 + (45045 + 0.999) / kSecondsPerDay), "拾贰时叁拾分肆拾伍秒");
  // Rounding to whole milliseconds comes before the seconds are cut: 0.6 ms before midnight
  // becomes 86399999 ms and stays 23:59:59, while 0.4 ms before becomes 86400000 ms, the next
  // midnight.
  EXPECT_EQ(TCnDigits::TimeToCnUpper(true, k20121028 + (86400000 - 0.6) / 86400000.0), "贰拾叁时伍拾玖分伍拾玖秒");
  EXPECT_EQ(TCnDigits::TimeToCnUpper(true, k20121028 + (86400000 - 0.4) / 86400000.0), "零时零分零秒");
  EXPECT_EQ(TCnDigits::TimeToCnUpper(false, k20121028), "零时零分");
}

TEST(TimeToCnUpper, NegativeValuesTakeTheirFractionAsPositive) {
  EXPECT_EQ(TCnDigits::TimeToCnUpper(true, -1.25), "陆时零分零秒");  // 1899-12-29 06:00
  EXPECT_EQ(TCnDigits::TimeToCnUpper(true, -0.75), "拾捌时零分零秒");
  EXPECT_EQ(TCnDigits::TimeToCnUpper(true, k00010101 - 0.5), "拾贰时零分零秒");  // 0001-01-01 12:00
}

TEST(TimeToCnUpper, NoTimeOutsideTheRangeOrForNonNumbers) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  // The value 0.4 ms before the end of 9999-12-31 rounds into the following day and is therefore
  // refused, though 23:59:59.999 below is still accepted.
  for (const TDateTime Value :
       {k00010101 - 1, k00010101 - 1.5, -1.0e300, -std::numeric_limits<double>::max(), k99991231 + 1, k99991231 + 1.5,
        1.0e300, std::numeric_limits<double>::max(), k99991231 + (86400000 - 0.4) / 86400000.0, kNaN, kInf, -kInf}) {
    SCOPED_TRACE(Value);
    EXPECT_EQ(TCnDigits::TimeToCnUpper(true, Value), "");
    EXPECT_EQ(TCnDigits::TimeToCnUpper(false, Value), "");
    EXPECT_EQ(TCnDigits::TimeToCnUpperUtf8(true, Value), "");
    EXPECT_EQ(TCnDigits::TimeToCnUpperUtf8(false, Value), "");
  }
  EXPECT_EQ(TCnDigits::TimeToCnUpper(true, k99991231 + (86399 + 0.999) / kSecondsPerDay), "贰拾叁时伍拾玖分伍拾玖秒");
  EXPECT_EQ(TCnDigits::TimeToCnUpper(true, k00010101), "零时零分零秒");
}

}  // namespace
