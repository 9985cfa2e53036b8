// Figures as text: the one parser of Currency figures that form text and the
// command-line tool share, exactly or not at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "SysUtils.h"

namespace {

struct TCase {
  std::string_view Text;
  std::int64_t Scaled;  // when it reads
  std::optional<TCurrencyTextFault> Fault;
  std::size_t Offset;  // of the fault
};

using enum TCurrencyTextFault;

constexpr TCase kCases[] = {
    {"0", 0, {}, 0},
    {"-0", 0, {}, 0},
    {"0.0001", 1, {}, 0},
    {"1234.56", 12'345'600, {}, 0},
    {"-0.5", -5'000, {}, 0},
    {"007.1", 71'000, {}, 0},
    {"0000000000000000000000001.5", 15'000, {}, 0},  // leading zeros cost nothing
    {"922337203685477.5807", INT64_MAX, {}, 0},
    {"-922337203685477.5808", INT64_MIN, {}, 0},
    {"922337203685477.5808", 0, OutOfRange, 0},
    {"-922337203685477.5809", 0, OutOfRange, 0},
    {"922337203685478", 0, OutOfRange, 0},
    {"1844674407370956", 0, OutOfRange, 0},  // 2^64 / 10000: would wrap to 0.8384
    {"99999999999999999999999999", 0, OutOfRange, 0},
    {"", 0, Empty, 0},
    {"-", 0, NotAFigure, 1},
    {"+1", 0, NotAFigure, 0},
    {".5", 0, NotAFigure, 0},
    {"1.", 0, NoDecimal, 1},
    {"1.23456", 0, TooManyDecimals, 6},
    {"1e3", 0, NotAFigure, 1},
    {"1,000", 0, NotAFigure, 1},
    {"1.2.3", 0, NotAFigure, 3},
    {" 1", 0, NotAFigure, 0},
    {"1 ", 0, NotAFigure, 1},
    {"99999999999999999999x", 0, NotAFigure, 20},  // every character is checked, also past the range
};

TEST(TextToCurrency, ReadsExactlyOrNamesTheFaultAndWhere) {
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.Text);
    Currency Value = Currency::FromScaled(42);
    const auto Error = TextToCurrency(Case.Text, Value);
    if (!Case.Fault) {
      ASSERT_FALSE(Error) << "fault at " << Error->Offset;
      EXPECT_EQ(Value.Scaled(), Case.Scaled);
      continue;
    }
    ASSERT_TRUE(Error) << "read as " << Value.Scaled();
    EXPECT_EQ(Error->Fault, *Case.Fault);
    EXPECT_EQ(Error->Offset, Case.Offset);
    EXPECT_EQ(Value.Scaled(), 42);  // left alone
  }
}

}  // namespace
