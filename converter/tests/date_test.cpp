/*
 * Checks how TCnDigits spells digit strings and dates, taking expected texts partly from
 * tab-separated tables and partly from literals. Each table test loads its rows once, compares the
 * narrow functions first, then repeats the rows with the UTF-8 functions inside
 * UnderEveryThreadLocale, since UTF-8 output must not change with the thread's locale while narrow
 * output follows it. The remaining tests probe the edges of the day number: rounding near
 * midnight, negative values, both ends of the calendar and values that are no number. A
 * SCOPED_TRACE in each loop names the row or value, so a failure can be traced to its case.
 */
#include "UCnDigits.h"

#include "TestDates.h"
#include "TsvTable.h"
#include "Utf8Forms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The tests append "/name.tsv" to this, so the macro has to give a directory without a trailing
// slash.
const std::string kData = DAXIE_TEST_DATA;

TEST(DigitsToCnUpper, Table) {
  const std::string File = kData + "/digits.tsv";
  const auto Rows = LoadTsv(File, 2);
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Where(File));
    // Only the input cell is unescaped; the expected cell is compared exactly as it stands in the
    // table.
    EXPECT_EQ(TCnDigits::DigitsToCnUpper(UnescapeCell(Row[0])), Row[1]);
  }
  UnderEveryThreadLocale([&] {
    for (const auto& Row : Rows) {
      SCOPED_TRACE(Row.Where(File));
      EXPECT_EQ(TCnDigits::DigitsToCnUpperUtf8(UnescapeCell(Row[0])), Row[1]);
    }
  });
}

TEST(DigitsToCnUpper, StopsAtTheGivenLengthAndTakesAnyLength) {
  // A view into a longer buffer: the bytes after its end are never read.
  const std::string Buffer = "12x";
  EXPECT_EQ(TCnDigits::DigitsToCnUpper(std::string_view(Buffer.data(), 2)), "壹贰");
  const std::string Long(1000, '7');
  std::string Expected;
  for (int I = 0; I < 1000; ++I) Expected += "柒";
  EXPECT_EQ(TCnDigits::DigitsToCnUpper(Long), Expected);
  // One bad character at the very end discards the whole text: the 1000 digits before it must not
  // come back as a partial result.
  EXPECT_EQ(TCnDigits::DigitsToCnUpper(Long + "-"), "");
  EXPECT_EQ(TCnDigits::DigitsToCnUpperUtf8(std::string_view(Buffer.data(), 2)), "壹贰");
  EXPECT_EQ(TCnDigits::DigitsToCnUpperUtf8(Long), Expected);
  EXPECT_EQ(TCnDigits::DigitsToCnUpperUtf8(Long + "-"), "");
}

TEST(DateToCnUpper, WorkedExamplesInAllFourForms) {
  const std::string File = kData + "/dates.tsv";
  const auto Rows = LoadTsv(File, 5);
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Where(File));
    const TDateTime Date = DateTimeOfIso(Row[0]);
    // The flag means digit by digit. The upper-case columns hold false then true, but the bank
    // columns that follow hold true then false, so keep the order of the calls when the table
    // changes.
    EXPECT_EQ(TCnDigits::DateToCnUpper(false, Date), Row[1]);
    EXPECT_EQ(TCnDigits::DateToCnUpper(true, Date), Row[2]);
    EXPECT_EQ(TCnDigits::DateToCnBank(true, Date), Row[3]);
    EXPECT_EQ(TCnDigits::DateToCnBank(false, Date), Row[4]);
  }
  UnderEveryThreadLocale([&] {
    for (const auto& Row : Rows) {
      SCOPED_TRACE(Row.Where(File));
      const TDateTime Date = DateTimeOfIso(Row[0]);
      EXPECT_EQ(TCnDigits::DateToCnUpperUtf8(false, Date), Row[1]);
      EXPECT_EQ(TCnDigits::DateToCnUpperUtf8(true, Date), Row[2]);
      EXPECT_EQ(TCnDigits::DateToCnBankUtf8(true, Date), Row[3]);
      EXPECT_EQ(TCnDigits::DateToCnBankUtf8(false, Date), Row[4]);
    }
  });
}

TEST(DateToCnUpper, YearTexts) {
  const std::string File = kData + "/years.tsv";
  const auto Rows = LoadTsv(File, 3);
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Where(File));
    // A fixed 5 March leaves the year as the only variable. It also shows the bank padding: the
    // day 伍 becomes 零伍, while the month 叁 stays bare.
    const TDateTime Date = DateTimeOf(std::stoi(Row[0]), 3, 5);
    EXPECT_EQ(TCnDigits::DateToCnUpper(false, Date), Row[1] + "年叁月伍日");
    EXPECT_EQ(TCnDigits::DateToCnUpper(true, Date), Row[2] + "年叁月伍日");
    EXPECT_EQ(TCnDigits::DateToCnBank(false, Date), Row[1] + "年叁月零伍日");
    EXPECT_EQ(TCnDigits::DateToCnBank(true, Date), Row[2] + "年叁月零伍日");
    // Catches a wrong table as well: a 两 typed into column 2 could match the output above, but a
    // year written digit by digit must not contain it.
    EXPECT_EQ(TCnDigits::DateToCnBank(true, Date).find("两"), std::string::npos);
  }
  UnderEveryThreadLocale([&] {
    for (const auto& Row : Rows) {
      SCOPED_TRACE(Row.Where(File));
      const TDateTime Date = DateTimeOf(std::stoi(Row[0]), 3, 5);
      EXPECT_EQ(TCnDigits::DateToCnUpperUtf8(false, Date), Row[1] + "年叁月伍日");
      EXPECT_EQ(TCnDigits::DateToCnUpperUtf8(true, Date), Row[2] + "年叁月伍日");
      EXPECT_EQ(TCnDigits::DateToCnBankUtf8(false, Date), Row[1] + "年叁月零伍日");
      EXPECT_EQ(TCnDigits::DateToCnBankUtf8(true, Date), Row[2] + "年叁月零伍日");
    }
  });
}

/// The month_day.tsv rows through DateToCnUpper and DateToCnBank, or through their UTF-8 forms.
void CheckMonthsAndDays(const std::vector<TTsvRow>& Rows, const std::string& File,
                        std::string (*Upper)(bool, TDateTime), std::string (*Bank)(bool, TDateTime)) {
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Where(File));
    // The same number serves twice, as a month beside the fixed 15th and as a day in March, whose
    // 31 days make room for every possible day number.
    const unsigned N = static_cast<unsigned>(std::stoi(Row[0]));
    // A row marked "(none)" has no month text, so only its day checks run. Without the skip, a
    // number above 12 would be passed on as a month.
    if (Row[1] != "(none)") {
      EXPECT_EQ(Upper(true, DateTimeOf(2023, N, 15)), "贰零贰叁年" + Row[1] + "壹拾伍日");
      EXPECT_EQ(Bank(true, DateTimeOf(2023, N, 15)), "贰零贰叁年" + Row[2] + "壹拾伍日");
    }
    EXPECT_EQ(Upper(true, DateTimeOf(2023, 3, N)), "贰零贰叁年叁月" + Row[3]);
    EXPECT_EQ(Bank(true, DateTimeOf(2023, 3, N)), "贰零贰叁年叁月" + Row[4]);
  }
}

TEST(DateToCnBank, MonthsAndDaysInBothStyles) {
  const std::string File = kData + "/month_day.tsv";
  const auto Rows = LoadTsv(File, 5);
  CheckMonthsAndDays(Rows, File, &TCnDigits::DateToCnUpper, &TCnDigits::DateToCnBank);
  UnderEveryThreadLocale(
      [&] { CheckMonthsAndDays(Rows, File, &TCnDigits::DateToCnUpperUtf8, &TCnDigits::DateToCnBankUtf8); });
}

TEST(DateToCnUpper, OnlyTheCalendarDateCounts) {
  const TDateTime Day = DateTimeOf(2012, 10, 28);
  const std::string Expected = "两仟零壹拾贰年壹拾月贰拾捌日";
  EXPECT_EQ(TCnDigits::DateToCnUpper(false, Day), Expected);
  EXPECT_EQ(TCnDigits::DateToCnUpper(false, Day + (23 * 3600 + 59 * 60 + 59) / 86400.0), Expected);
  // The time is taken to the nearest millisecond: 86399999.4 ms rounds down to 86399999 and stays
  // on the 28th, whereas 86399999.6 in the last check rounds up to a full day.
  EXPECT_EQ(TCnDigits::DateToCnUpper(false, Day + (86400000 - 0.6) / 86400000.0), Expected);
  // Less than half a millisecond before midnight counts as the next day.
  EXPECT_EQ(TCnDigits::DateToCnUpper(false, Day + (86400000 - 0.4) / 86400000.0), "两仟零壹拾贰年壹拾月贰拾玖日");
}

// The whole part of the value picks the day and the fraction counts forward from its midnight,
// even below zero. So -1.5 is day -1 at noon; rounding down to -2 would give the 28th instead.
TEST(DateToCnUpper, NegativeValuesKeepTheirOwnDate) {
  EXPECT_EQ(TCnDigits::DateToCnUpper(true, -1.5), "壹捌玖玖年壹拾贰月贰拾玖日");  // 1899-12-29 12:00
  EXPECT_EQ(TCnDigits::DateToCnUpper(true, -0.25), "壹捌玖玖年壹拾贰月叁拾日");   // 1899-12-30 06:00
  EXPECT_EQ(TCnDigits::DateToCnUpper(true, -1.0), "壹捌玖玖年壹拾贰月贰拾玖日");
}

TEST(DateToCnUpper, BeforeYearOneEverythingIsZero) {
  const TDateTime First = DateTimeOf(1, 1, 1);
  // First - 1.5 is -693594.5, which cuts to day -693594, one before the first valid day. The huge
  // values fit no integer type, so they must be sorted out while still doubles.
  for (const TDateTime Value : {First - 1, First - 0.5 - 1, -1.0e6, -1.0e300, -std::numeric_limits<double>::max()}) {
    SCOPED_TRACE(Value);
    for (const bool DigitByDigit : {false, true}) {
      EXPECT_EQ(TCnDigits::DateToCnUpper(DigitByDigit, Value), "零年零月零日");
      // The bank form puts its padding 零 before a zero month or day too, hence the doubled 零零.
      EXPECT_EQ(TCnDigits::DateToCnBank(DigitByDigit, Value), "零年零零月零零日");
      EXPECT_EQ(TCnDigits::DateToCnUpperUtf8(DigitByDigit, Value), "零年零月零日");
      EXPECT_EQ(TCnDigits::DateToCnBankUtf8(DigitByDigit, Value), "零年零零月零零日");
    }
  }
  EXPECT_EQ(TCnDigits::DateToCnUpper(true, First - 0.5), "壹年壹月壹日");  // still day -693593, toward zero
}

TEST(DateToCnUpper, NoDateAfterYear9999OrForNonNumbers) {
  const TDateTime Last = DateTimeOf(9999, 12, 31);
  EXPECT_EQ(TCnDigits::DateToCnUpper(true, Last + 0.99), "玖玖玖玖年壹拾贰月叁拾壹日");
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  // Last + 1 is the first day of year 10000. NaN compares false with every bound, so range checks
  // alone can miss it. Negative infinity belongs here and not with the all-zero dates, although
  // the lowest finite double gives zeros.
  for (const TDateTime Value : {Last + 1, Last + 1e6, 1e300, std::numeric_limits<double>::max(), kNaN, kInf, -kInf}) {
    SCOPED_TRACE(Value);
    for (const bool DigitByDigit : {false, true}) {
      EXPECT_EQ(TCnDigits::DateToCnUpper(DigitByDigit, Value), "");
      EXPECT_EQ(TCnDigits::DateToCnBank(DigitByDigit, Value), "");
      EXPECT_EQ(TCnDigits::DateToCnUpperUtf8(DigitByDigit, Value), "");
      EXPECT_EQ(TCnDigits::DateToCnBankUtf8(DigitByDigit, Value), "");
    }
  }
}

TEST(DateToCnUpper, CanBeCalledThroughAnInstance) {
  const TCnDigits Converter{};
  // The functions are static, which is also why their addresses fit the plain function pointers of
  // CheckMonthsAndDays; the object carries no state into the call.
  EXPECT_EQ(Converter.DateToCnUpper(false, DateTimeOf(2012, 10, 28)), "两仟零壹拾贰年壹拾月贰拾捌日");
}

}  // namespace
