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
  EXPECT_EQ(std::string(Small, 8), std::string(8, '\0'));
}

}  // namespace
