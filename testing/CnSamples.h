#pragma once
// The samples the whole-range tests walk, shared by the spelling and the
// reading round trips so both cover the same values: the calendar's ends as
// day numbers, every class of amount, random numbers of a given length.

#include <cstdint>
#include <initializer_list>

namespace cnsamples {

constexpr std::int64_t kFirstDay = -693'593;  // 0001-01-01 as a TDateTime day
constexpr std::int64_t kLastDay = 2'958'465;  // 9999-12-31

/// A random magnitude of Digits digits (1..19), its first digit not 0; with
/// ZeroRich every later digit is 0 half the time, so zero runs of every length occur.
template <class TRandom>
std::uint64_t RandomMagnitude(TRandom& Random, int Digits, bool ZeroRich = true) {
  std::uint64_t M = 1 + Random() % 9;
  for (int K = 1; K < Digits; ++K) M = M * 10 + (ZeroRich && Random() % 2 ? 0 : Random() % 10);
  return M;
}

/// Hands Visit(Scaled) every jiao and fen after Yuan whole yuan, in
/// ten-thousandths, both signs, each fen moved by every one of Offsets
/// ten-thousandths (the remainders that round down and up).
template <class TVisit>
void ForEveryJiaoAndFen(std::uint64_t Yuan, std::initializer_list<int> Offsets, TVisit&& Visit) {
  constexpr auto kMax = static_cast<std::uint64_t>(INT64_MAX);
  for (std::uint64_t Fen = 0; Fen < 100; ++Fen) {
    const std::uint64_t Exact = (Yuan * 100 + Fen) * 100;
    for (const int Offset : Offsets) {
      if (Offset < 0 && Exact == 0) continue;
      const std::uint64_t M = Exact + static_cast<std::uint64_t>(static_cast<std::int64_t>(Offset));
      if (M > kMax + 1) continue;
      if (M <= kMax) Visit(static_cast<std::int64_t>(M));
      Visit(M == kMax + 1 ? INT64_MIN : -static_cast<std::int64_t>(M));
    }
  }
}

/// Hands Visit(Scaled) every class of amount: ForEveryJiaoAndFen of every yuan
/// below 1100 (each zero pattern of the last yuan digits) and around every power
/// of ten up to the greatest whole yuan a Currency holds; then both ends of the
/// Currency range and the 200 values next to each.
template <class TVisit>
void ForEachAmountClass(std::initializer_list<int> Offsets, TVisit&& Visit) {
  const auto EveryJiaoAndFen = [&](std::uint64_t Yuan) { ForEveryJiaoAndFen(Yuan, Offsets, Visit); };
  for (std::uint64_t Yuan = 0; Yuan < 1100; ++Yuan) EveryJiaoAndFen(Yuan);
  constexpr std::uint64_t kMaxYuan = 922'337'203'685'477;
  for (std::uint64_t Power = 1000; Power <= kMaxYuan; Power *= 10)
    for (const std::uint64_t Yuan : {Power - 1, Power, Power + 1, Power * 2 + 10, Power * 9 + Power / 10})
      if (Yuan <= kMaxYuan) EveryJiaoAndFen(Yuan);
  EveryJiaoAndFen(kMaxYuan - 1);
  EveryJiaoAndFen(kMaxYuan);
  for (std::int64_t D = 0; D < 200; ++D) {
    Visit(INT64_MAX - D);
    Visit(INT64_MIN + D);
  }
}

}  // namespace cnsamples
