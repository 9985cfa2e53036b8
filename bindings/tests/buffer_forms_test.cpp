// NumberTo and AmountTo give either the text of Number and Amount, where that
// answer is a plain text, or -1, always for every other answer (an error, an
// amount rounded with a caution), on a wide sample of figures: plain, as
// people write them, decimals, at the limits, and broken; and they do give
// the text for the common figures.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "UCnBindings.h"
#include "UCnDigits.h"

namespace {

std::vector<std::string> Figures() {
  std::vector<std::string> Out = {"",
                                  "-",
                                  "0",
                                  "-0",
                                  "007",
                                  "1,234",
                                  "1,23",
                                  "12,345,678.90",
                                  "¥10",
                                  "￥1,234.50",
                                  "１２",
                                  " 1",
                                  "+1",
                                  "1e3",
                                  "0.995",
                                  "0.005",
                                  "1.23456",
                                  "1.",
                                  ".5",
                                  "abc",
                                  "8000000000000000000",
                                  "8000000000000000001",
                                  "-9223372036854775808",
                                  "9223372036854775808",
                                  "922337203685477.5807",
                                  "922337203685477.5808",
                                  "-922337203685477.5808",
                                  std::string("1\0"
                                              "2",
                                              3)};
  std::mt19937_64 Random(29);
  for (int I = 0; I < 20000; ++I) {
    std::string F = Random() % 6 == 0 ? "-" : "";
    const int Digits = 1 + static_cast<int>(Random() % 20);
    for (int K = 0; K < Digits; ++K) F += static_cast<char>('0' + Random() % 10);
    if (Random() % 2) {
      F += '.';
      const int Places = static_cast<int>(Random() % 6);
      for (int K = 0; K < Places; ++K) F += static_cast<char>('0' + Random() % 10);
      if (Random() % 4 == 0) F.append(Random() % 4, '0');  // the zeros of a four-place column
    }
    Out.push_back(F);
  }
  return Out;
}

TEST(BindingsBufferForms, NumberToIsNumberWhereNumberGivesAPlainText) {
  int Given = 0;
  for (const std::string& F : Figures()) {
    for (const bool Liang : {false, true}) {
      for (const bool Short : {false, true}) {
        for (const TCnOptions Options : {TCnOptions{}, TCnOptions{TCnScript::Traditional, TCnCase::Lower}}) {
          SCOPED_TRACE(F);
          char Out[TCnDigits::CnMaxUtf8Bytes];
          const int Length = TCnBindings::NumberTo(Out, F, Liang, Short, Options);
          const auto Full = TCnBindings::Number(F, Liang, Short, Options);
          if (Length >= 0) {
            ASSERT_TRUE(Full && !Full.HasCaution());
            ASSERT_EQ(std::string(Out, static_cast<std::size_t>(Length)), Full.Value());
            ++Given;
          }
          const bool Whole = F.find('.') == std::string::npos && Options == TCnOptions{};
          if (Full && !Full.HasCaution() && Whole) {
            ASSERT_GE(Length, 0);
          }
        }
      }
    }
  }
  EXPECT_GT(Given, 10000);
}

TEST(BindingsBufferForms, AmountToIsAmountWhereAmountGivesAPlainText) {
  int Plain = 0, Other = 0;
  for (const std::string& F : Figures()) {
    for (const bool Guarded : {false, true}) {
      for (const TCnScript Script : {TCnScript::Simplified, TCnScript::Traditional}) {
        SCOPED_TRACE(F);
        char Out[TCnDigits::CnMaxUtf8Bytes];
        const int Length = TCnBindings::AmountTo(Out, F, Guarded, Script);
        const auto Full = TCnBindings::Amount(F, Guarded, Script);
        if (Full && !Full.HasCaution() && Script == TCnScript::Simplified) {
          ASSERT_EQ(std::string(Out, static_cast<std::size_t>(std::max(Length, 0))), Full.Value());
          ++Plain;
        } else {
          ASSERT_EQ(Length, -1);
          ++Other;
        }
      }
    }
  }
  EXPECT_GT(Plain, 10000);  // the sample has both kinds in number
  EXPECT_GT(Other, 10000);
}

TEST(BindingsBufferForms, ASmallBufferIsNeverWritten) {
  char Small[8] = {};
  EXPECT_EQ(TCnBindings::NumberTo(Small, "1", false, false), -1);
  EXPECT_EQ(TCnBindings::AmountTo(Small, "1", false), -1);
  EXPECT_EQ(TCnBindings::DateTo(Small, "2012-10-28", false, std::nullopt), -1);
  EXPECT_EQ(TCnBindings::TimeTo(Small, "12:30", false), -1);
  EXPECT_EQ(std::string(Small, 8), std::string(8, '\0'));
}

/// Every day from 1890 to 2110, the ends of the calendar, and figures that
/// are no plain date or no day at all.
std::vector<std::string> Dates() {
  std::vector<std::string> Out = {
      "0000-00-00",  "0001-01-01",  "9999-12-31",     "2012-02-29", "2013-02-29",  "2012-13-01",
      "2012-00-10",  "2012-10-00",  "2012-10-32",     "2012/10/28", "2012-1-05",   "20121028",
      " 2012-10-28", "2012-10-28 ", "２０１２-10-28", "2012-10-2x", "12012-10-28", ""};
  const auto Two = [](int N) {
    return std::string(1, static_cast<char>('0' + N / 10)) + static_cast<char>('0' + N % 10);
  };
  for (int Year = 1890; Year <= 2110; ++Year)
    for (int Month = 1; Month <= 12; ++Month)
      for (int Day = 1; Day <= 31; ++Day) Out.push_back(std::to_string(Year) + "-" + Two(Month) + "-" + Two(Day));
  return Out;
}

/// Every minute of the day with and without its seconds (the seconds running
/// through 0 to 59 across the minutes), and times that are no plain time.
std::vector<std::string> Times() {
  std::vector<std::string> Out = {"24:00",    "23:60",  "12:30:60", "9:05",  "09:5",     "12:30:45:00",
                                  "12时30分", " 12:30", "１２:30",  "12-30", "99:99:99", ""};
  const auto Two = [](int N) {
    return std::string(1, static_cast<char>('0' + N / 10)) + static_cast<char>('0' + N % 10);
  };
  for (int Minute = 0; Minute < 24 * 60; ++Minute) {
    const std::string HourMinute = Two(Minute / 60) + ":" + Two(Minute % 60);
    Out.push_back(HourMinute);
    Out.push_back(HourMinute + ":" + Two(Minute % 60));
  }
  return Out;
}

const TCnOptions kOptionSets[] = {TCnOptions{}, TCnOptions{TCnScript::Traditional, TCnCase::Upper},
                                  TCnOptions{TCnScript::Simplified, TCnCase::Lower}};

/// Buffer form's length against the full call's answer: the same text where
/// the figure is a plain one; -1 for every other, and never a text the full
/// call does not give plainly. Counts the plain texts in Given.
void ExpectSameAnswer(int Length, const char* Out, const TCnReadResult<std::string>& Full, bool Plain, int& Given) {
  if (Length < 0) {
    EXPECT_FALSE(Plain && Full && !Full.HasCaution());
    return;
  }
  ASSERT_TRUE(Full && !Full.HasCaution());
  ASSERT_EQ(std::string(Out, static_cast<std::size_t>(Length)), Full.Value());
  ++Given;
}

TEST(BindingsBufferForms, DateToIsDateForEveryPlainDate) {
  int Given = 0;
  for (const std::string& F : Dates()) {
    const bool Plain =
        F.size() == 10 && F[4] == '-' && F[7] == '-' && F.find_first_not_of("0123456789-") == std::string::npos;
    for (const bool Bank : {false, true}) {
      for (const std::optional<bool> Digit : {std::optional<bool>(), std::optional<bool>(true)}) {
        for (const TCnOptions Options : kOptionSets) {
          if (Bank && Options.Case == TCnCase::Lower) continue;
          SCOPED_TRACE(F);
          char Out[TCnDigits::CnMaxUtf8Bytes];
          ExpectSameAnswer(TCnBindings::DateTo(Out, F, Bank, Digit, Options), Out,
                           TCnBindings::Date(F, Bank, Digit, Options), Plain, Given);
        }
      }
    }
  }
  EXPECT_GT(Given, 200000);
}

TEST(BindingsBufferForms, TimeToIsTimeForEveryPlainTime) {
  int Given = 0;
  for (const std::string& F : Times()) {
    const bool Plain = (F.size() == 5 || F.size() == 8) && F[2] == ':' && (F.size() == 5 || F[5] == ':') &&
                       F.find_first_not_of("0123456789:") == std::string::npos;
    for (const bool Style2 : {false, true}) {
      for (const TCnOptions Options : kOptionSets) {
        if (Style2 && Options != TCnOptions{}) continue;
        SCOPED_TRACE(F);
        char Out[TCnDigits::CnMaxUtf8Bytes];
        ExpectSameAnswer(TCnBindings::TimeTo(Out, F, Style2, Options), Out, TCnBindings::Time(F, Style2, Options),
                         Plain, Given);
      }
    }
  }
  EXPECT_GT(Given, 10000);
}

}  // namespace
