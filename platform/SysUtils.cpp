/*
 * Reads a decimal figure in one left-to-right pass, gathering whole units and decimals as separate
 * unsigned integers and joining them as ten-thousandths. Form faults return at once; range is
 * judged last, so a malformed figure that is also too big reports its form.
 */
#include "SysUtils.h"

#include <cstdint>
#include <limits>

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

TCurrencyTextError Error(TCurrencyTextFault Fault, std::size_t Offset) { return TCurrencyTextError{Fault, Offset}; }

}  // namespace

std::optional<TCurrencyTextError> TextToCurrency(std::string_view Text, Currency& Value) {
  if (Text.empty()) return Error(TCurrencyTextFault::Empty, 0);
  const bool Negative = Text[0] == '-';
  std::size_t I = Negative ? 1 : 0;
  if (I == Text.size() || !IsDigit(Text[I])) return Error(TCurrencyTextFault::NotAFigure, I);
  // 64 unsigned bits hold every magnitude Currency can, in ten-thousandths,
  // with one check per digit; leading zeros cost nothing.
  constexpr std::uint64_t kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
  std::uint64_t Whole = 0;
  bool TooBig = false;
  for (; I < Text.size() && IsDigit(Text[I]); ++I) {
    if (Whole > kMax / 100000) TooBig = true;  // past 922337203685477 by a whole digit; the rest is still checked
    if (!TooBig) Whole = Whole * 10 + static_cast<std::uint64_t>(Text[I] - '0');
  }
  std::uint64_t Fraction = 0;
  if (I < Text.size()) {
    if (Text[I] != '.') return Error(TCurrencyTextFault::NotAFigure, I);
    const std::size_t Point = I++;
    if (I == Text.size()) return Error(TCurrencyTextFault::NoDecimal, Point);
    std::size_t Places = 0;
    for (; I < Text.size(); ++I, ++Places) {
      if (!IsDigit(Text[I])) return Error(TCurrencyTextFault::NotAFigure, I);
      // Tested after the digit check, so 1.2345x is NotAFigure, not TooManyDecimals.
      if (Places == 4) return Error(TCurrencyTextFault::TooManyDecimals, I);
      Fraction = Fraction * 10 + static_cast<std::uint64_t>(Text[I] - '0');
    }
    // Scales short decimals to ten-thousandths: .5 gives 5, then 5000.
    for (; Places < 4; ++Places) Fraction *= 10;
  }
  const std::uint64_t Limit = Negative ? kMax : kMax - 1;
  // The division test comes first so that Whole * 10000 cannot wrap. With 922337203685477.5808
  // only the last test differs by sign: it passes as a negative, fails as a positive.
  if (TooBig || Whole > Limit / 10000 || Whole * 10000 > Limit - Fraction)
    return Error(TCurrencyTextFault::OutOfRange, 0);
  const std::uint64_t Scaled = Whole * 10000 + Fraction;
  // Negating while unsigned lets the lowest amount, whose magnitude exceeds int64_t's maximum,
  // convert without signed overflow.
  Value = Currency::FromScaled(Negative ? static_cast<std::int64_t>(0 - Scaled) : static_cast<std::int64_t>(Scaled));
  return std::nullopt;
}
