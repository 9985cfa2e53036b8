#pragma once
// The numeral rules that the writer (UCnDigits), the reader (UCnReader) and
// the command-line tool all apply, each written once here: the bank style's
// 零, the days of a month, 兆 and the 万亿 group, the greatest number and
// amount, rounding to the fen. A rule that two of them held apart would be two
// answers waiting to differ; the reader in particular must refuse exactly what
// the writer never writes. Not installed: not part of the library's interface.

#include <cstdint>
#include <limits>

namespace cnrules {

/// The bank style puts 零 before months 1, 2 and 10 ...
constexpr bool BankMarksMonth(unsigned Month) { return (Month <= 2) | (Month == 10); }
/// ... and before days 1 to 9, 10, 20 and 30: the months and days that could
/// be lengthened by hand (壹月 into 壹拾壹月). (| rather than ||: a test
/// without a jump, since the writer meets these on dates it cannot foresee.)
constexpr bool BankMarksDay(unsigned Day) { return (Day < 10) | (Day % 10 == 0); }

/// How a date writes its year when the caller does not say: digit by digit in
/// the bank style and in lower case (official documents: 二〇二六年), as a whole
/// number in the upper-case normal style (两仟零壹拾贰年).
constexpr bool YearDigitByDigit(bool Bank, bool Lower) { return Bank || Lower; }

/// In the proleptic Gregorian calendar.
constexpr bool IsLeapYear(int Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }
/// The days of Month (1..12) in Year.
constexpr int DaysInMonth(int Year, int Month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Month == 2 && IsLeapYear(Year) ? 29 : kDays[Month - 1];
}

/// 兆 is 10^16 here; 万亿 (the group of places 12 to 15) is 10^12, which other
/// writers call 兆.
constexpr std::uint64_t kZhao = 10'000'000'000'000'000u;
constexpr std::uint64_t kWanYi = 1'000'000'000'000u;
/// True when the magnitude M is written with a 兆 that no 万亿 group follows
/// (壹兆, 壹兆零壹亿, 捌佰兆): a text that other writers would mean as 10^12.
constexpr bool ZhaoWithoutWanYi(std::uint64_t M) { return M >= kZhao && M / kWanYi % 10'000 == 0; }

/// How a number's groups of four places (from 兆 down to the ones) are
/// joined: a 零 before a non-zero group below 1000 that follows others, since
/// its first digit then follows a zero and stands in no thousands place ...
constexpr bool ZeroBeforeGroup(unsigned Group, bool AfterOthers) { return AfterOthers && Group != 0 && Group < 1000; }
/// ... and a zero 亿 group still writes its 亿 when the 万亿 group above it is
/// not zero (壹万亿); a zero 万 or 兆 group writes nothing.
constexpr bool YiOfZeroYiGroup(unsigned WanYiGroup) { return WanYiGroup != 0; }

/// The greatest magnitude a whole number is written up to: 8×10^18, 捌佰兆.
constexpr std::uint64_t kNumberLimit = 8'000'000'000'000'000'000u;

/// The greatest whole yuan a Currency holds (922337203685477), and the
/// greatest amount in whole fen on either side (922337203685477.58 and
/// -922337203685477.58: Currency ends at ...5807 and -...5808).
constexpr std::uint64_t kGreatestYuan = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / 10'000;
constexpr std::uint64_t kGreatestFen = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / 100;

/// The magnitude of an amount of Scaled ten-thousandths in whole fen, halves
/// away from zero on the exact value: 1.2349 is 123 fen, 1.235 is 124.
constexpr std::uint64_t FenOf(std::int64_t Scaled) {
  const std::uint64_t M = Scaled < 0 ? 0 - static_cast<std::uint64_t>(Scaled) : static_cast<std::uint64_t>(Scaled);
  return (M + 50) / 100;
}

/// The amount of Scaled ten-thousandths in whole fen with its sign, rounded as FenOf rounds.
constexpr std::int64_t SignedFenOf(std::int64_t Scaled) {
  const auto F = static_cast<std::int64_t>(FenOf(Scaled));
  return Scaled < 0 ? -F : F;
}

}  // namespace cnrules
