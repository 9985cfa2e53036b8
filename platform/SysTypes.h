#pragma once
// The old toolkit's basic value types that the converter's interface uses.

#include <compare>
#include <cstdint>

/// A point in time as a count of days: day 0 is 1899-12-30 and the fraction is
/// the time of day (0.5 is noon). Negative values count days back from
/// 1899-12-30, and their fraction is still a time of day (-1.5 is 1899-12-29 12:00).
using TDateTime = double;

/// A money amount with four fixed decimals: a signed 64-bit count of
/// ten-thousandths of the unit, from -922337203685477.5808 to
/// 922337203685477.5807. Exact; there is no conversion from floating point.
class Currency {
 public:
  constexpr Currency() = default;
  /// The amount of TenThousandths / 10000 units: FromScaled(12345600) is 1234.56.
  static constexpr Currency FromScaled(std::int64_t TenThousandths) {
    Currency Out;
    Out.FValue = TenThousandths;
    return Out;
  }
  /// The amount in ten-thousandths of the unit.
  constexpr std::int64_t Scaled() const { return FValue; }

  friend constexpr bool operator==(Currency, Currency) = default;
  friend constexpr auto operator<=>(Currency, Currency) = default;

 private:
  std::int64_t FValue = 0;
};
