// The shared typing rules of the pickers, row by row of the key table that
// the Qt window's real pickers are driven through as well.
#include "UPickerTyping.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

#include "PickerKeys.h"
#include "TextEncoding.h"
#include "TsvTable.h"
#include "UFrmMainLayout.h"

namespace {

const std::string kKeys = DAXIE_TEST_DATA "/picker_keys.tsv";

std::u16string FormatOf(const std::string& Picker) {
  return std::u16string(FrmMainFind(Picker == "date" ? "DateTimePicker1" : "DateTimePicker2")->Caption);
}

TPickerFields Parse(const std::string& Picker, const std::string& Text) {
  TPickerFields Value;
  if (Picker == "date")
    std::sscanf(Text.c_str(), "%d-%d-%d", &Value.Year, &Value.Month, &Value.Day);
  else
    std::sscanf(Text.c_str(), "%d:%d:%d", &Value.Hour, &Value.Minute, &Value.Second);
  return Value;
}

std::string Show(const std::string& Picker, const TPickerFields& V) {
  char Out[32];
  if (Picker == "date")
    std::snprintf(Out, sizeof Out, "%04d-%02d-%02d", V.Year, V.Month, V.Day);
  else
    std::snprintf(Out, sizeof Out, "%02d:%02d:%02d", V.Hour, V.Minute, V.Second);
  return Out;
}

TEST(PickerTyping, EveryRowOfTheKeyTable) {
  for (const TTsvRow& Row : LoadTsv(kKeys, 5)) {
    TPickerTyping Typing(FormatOf(Row[0]));
    TPickerFields Value = Parse(Row[0], Row[1]);
    if (Row[0] == "time") Value.Year = 2020;  // a time picker's date stays as it is
    const TPickerFields Date = Value;
    Typing.Select(std::stoi(Row[2]));
    TypeByTheRules(Typing, Utf8ToWide(Row[3]), Value);
    EXPECT_EQ(Show(Row[0], Value), Row[4]) << Row.Where(kKeys) << ": " << Row[3];
    if (Row[0] == "time") {
      EXPECT_EQ(Show("date", Value), Show("date", Date)) << Row.Where(kKeys);
    }
  }
}

TEST(PickerTyping, PartsAndSeparatorsComeFromTheDisplayFormat) {
  const TPickerTyping Date(u"yyyy 年MM 月dd 日");
  EXPECT_EQ(Date.PartCount(), 3);
  for (char16_t Key : u"/-.: 年月日") EXPECT_TRUE(Key == 0 || Date.IsSeparator(Key)) << int(Key);
  for (char16_t Key : u"0a,时+") EXPECT_TRUE(Key == 0 || !Date.IsSeparator(Key)) << int(Key);
  const TPickerTyping Time(u"HH 时mm 分ss 秒");
  EXPECT_EQ(Time.PartCount(), 3);
  EXPECT_TRUE(Time.IsSeparator(u'时') && Time.IsSeparator(u'秒') && !Time.IsSeparator(u'年'));
}

TEST(PickerTyping, FullWidthDigitsAndSeparatorsAreTheAsciiOnes) {
  // Over every UTF-16 code unit: twenty digits, no more (U+FF1A ： follows ９
  // and is a separator, not a digit).
  int Digits = 0;
  for (char32_t C = 0; C <= 0xFFFF; ++C) Digits += TPickerTyping::IsDigit(static_cast<char16_t>(C)) ? 1 : 0;
  EXPECT_EQ(Digits, 20);
  // Each full-width digit types what its ASCII digit types: 1 then it into a day.
  const std::u16string_view FullWidth = u"０１２３４５６７８９";
  for (int D = 0; D < 10; ++D) {
    const char16_t Key = FullWidth[static_cast<std::size_t>(D)];
    TPickerTyping Typing(FormatOf("date"));
    Typing.Select(2);
    TPickerFields Value = Parse("date", "2020-01-25");
    EXPECT_TRUE(TPickerTyping::IsDigit(Key) && TPickerTyping::IsDigit(static_cast<char16_t>(u'0' + D)));
    Typing.Digit(u'1', Value);
    Typing.Digit(Key, Value);
    EXPECT_EQ(Value.Day, 10 + D) << D;
  }
  const TPickerTyping Date(FormatOf("date")), Time(FormatOf("time"));
  for (char16_t Key : std::u16string_view(u"／－．：\u3000。、")) {
    EXPECT_TRUE(Date.IsSeparator(Key) && Time.IsSeparator(Key)) << int(Key);
    EXPECT_FALSE(TPickerTyping::IsDigit(Key)) << int(Key);
  }
  // Other full-width or Chinese punctuation moves nowhere and types nothing.
  for (char16_t Key : std::u16string_view(u"，；＋Ａ＿\uFF5E")) {
    TPickerTyping Typing(FormatOf("date"));
    TPickerFields Value;
    EXPECT_FALSE(Date.IsSeparator(Key) || Typing.Digit(Key, Value)) << int(Key);
    EXPECT_EQ(Value, TPickerFields{});
  }
}

TEST(PickerTyping, AYearOfOneOrTwoDigitsFallsInTheWindowAndEveryOtherStaysInTheRange) {
  // Every window the system can set, every two-digit year: the one year of
  // the hundred up to the window's end that ends in those digits (inside
  // the range: a window ending in 1800 reads 99 as 1799).
  for (int Max : {99, 1800, 1930, 2029, 2049, 2099, 9999}) {
    for (int Typed = 0; Typed < 100; ++Typed) {
      TPickerTyping Typing(FormatOf("date"), Max);
      TPickerFields Value = Parse("date", "2020-06-15");
      Typing.Digit(static_cast<char16_t>(u'0' + Typed / 10), Value);
      Typing.Digit(static_cast<char16_t>(u'0' + Typed % 10), Value);
      int Year = Max - Max % 100 + Typed;
      if (Year > Max) Year -= 100;
      const TPickerFields Expected = Year < PickerFirstDay.Year  ? Parse("date", "1753-01-01")
                                     : Year > PickerLastDay.Year ? Parse("date", "9999-12-31")
                                                                 : Parse("date", std::to_string(Year) + "-06-15");
      EXPECT_EQ(Show("date", Value), Show("date", Expected)) << Max << " " << Typed;
    }
  }
  EXPECT_EQ(TwoDigitYearMax(), 2049);  // 1950..2049 where the system keeps no window, and Wine's setting
  // Four digits: every year of the range as it stands, every other at the end it passed.
  for (int Year = 0; Year <= 9999; ++Year) {
    TPickerTyping Typing(FormatOf("date"));
    TPickerFields Value = Parse("date", "2020-02-29");
    for (const char C : std::to_string(10000 + Year).substr(1)) Typing.Digit(static_cast<char16_t>(C), Value);
    const bool Leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    const std::string Expected = Year < 1753 ? "1753-01-01" : std::to_string(Year) + (Leap ? "-02-29" : "-02-28");
    ASSERT_EQ(Show("date", Value), Expected) << Year;
  }
}

TEST(PickerTyping, UpAndDownOnEveryDayOfTheRangeGiveTheCalendarsNextDayMonthAndYear) {
  // The calendar of the standard library as the oracle: every day of the
  // range, every part of the date, both ways.
  using namespace std::chrono;
  const auto Fields = [](const year_month_day& D) {
    return TPickerFields{static_cast<int>(D.year()),
                         static_cast<int>(static_cast<unsigned>(D.month())),
                         static_cast<int>(static_cast<unsigned>(D.day())),
                         0,
                         0,
                         0};
  };
  const auto Clamped = [](year Y, month M, day D) {  // the day taken to the month's last
    return year_month_day(Y, M, std::min(D, year_month_day_last(Y, month_day_last(M)).day()));
  };
  const sys_days First = year(1753) / 1 / 1, Last = year(9999) / 12 / 31;
  TPickerTyping Typing(FormatOf("date"));
  for (sys_days Day = First; Day <= Last; Day += days(1)) {
    const year_month_day D(Day);
    for (const int Delta : {1, -1}) {
      const year_month_day NextDay(Day + days(Delta));
      const year_month_day DayPart = NextDay.month() == D.month() ? NextDay
                                     : Delta > 0
                                         ? year_month_day(D.year(), D.month(), day(1))
                                         : year_month_day(year_month_day_last(D.year(), month_day_last(D.month())));
      const month M = D.month() + months(Delta);  // round within the year
      const year_month_day MonthPart = Clamped(D.year(), M, D.day());
      const year Y = D.year() + years(Delta);
      const year_month_day YearPart = Y > year(9999)   ? year_month_day(Last)
                                      : Y < year(1753) ? year_month_day(First)
                                                       : Clamped(Y, D.month(), D.day());
      const year_month_day Expected[] = {YearPart, MonthPart, DayPart};
      for (int Part = 0; Part < 3; ++Part) {
        Typing.Select(Part);
        TPickerFields Value = Fields(D);
        Typing.Step(Delta, Value);
        ASSERT_EQ(Value, Fields(Expected[Part])) << Show("date", Fields(D)) << " part " << Part << " by " << Delta;
      }
    }
  }
}

TEST(PickerTyping, UpAndDownGoRoundTheTimeOfDay) {
  TPickerTyping Typing(FormatOf("time"));
  for (int Second = 0; Second < 86400; ++Second) {
    const TPickerFields Now{2020, 6, 15, Second / 3600, Second / 60 % 60, Second % 60};
    for (const int Delta : {1, -1}) {
      const int Round[] = {(Now.Hour + 24 + Delta) % 24, (Now.Minute + 60 + Delta) % 60,
                           (Now.Second + 60 + Delta) % 60};
      for (int Part = 0; Part < 3; ++Part) {
        Typing.Select(Part);
        TPickerFields Value = Now, Expected = Now;
        (Part == 0 ? Expected.Hour : Part == 1 ? Expected.Minute : Expected.Second) = Round[Part];
        EXPECT_TRUE(Typing.Step(Delta, Value));
        ASSERT_EQ(Value, Expected) << Show("time", Now) << " part " << Part << " by " << Delta;
      }
    }
  }
}

}  // namespace
