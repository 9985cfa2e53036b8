// The buffer forms write into the caller's span and nowhere else: a buffer one
// byte too small, or any smaller, gives 0 with the bytes around the span
// untouched; the exact size gives the whole text.
#include "UCnDigits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using TWrite = std::function<std::size_t(std::span<char>)>;

struct TBufferCase {
  const char* Name;
  TWrite Write;
};

// Built once, on the first call, and kept for the whole run, so the returned reference stays
// valid. Among the rows is -10 ten-thousandths, which rounds to 0 fen yet keeps its 负.
const std::vector<TBufferCase>& BufferCases() {
  static const std::vector<TBufferCase> Cases = {
      {"零", [](std::span<char> Out) { return TCnDigits::NumberToCnUpperTo(Out, false, false, 0); }},
      {"两仟零拾", [](std::span<char> Out) { return TCnDigits::NumberToCnUpperTo(Out, true, true, 2010); }},
      // The longest whole-number text: 38 characters.
      {"-7999999999999999999",
       [](std::span<char> Out) { return TCnDigits::NumberToCnUpperTo(Out, false, false, -7'999'999'999'999'999'999); }},
      {"-8e18",
       [](std::span<char> Out) { return TCnDigits::NumberToCnUpperTo(Out, true, true, -8'000'000'000'000'000'000); }},
      {"壹分", [](std::span<char> Out) { return TCnDigits::CurrencyToCnUpperTo(Out, Currency::FromScaled(100)); }},
      {"负零元整", [](std::span<char> Out) { return TCnDigits::CurrencyToCnUpperTo(Out, Currency::FromScaled(-10)); }},
      {"least Currency",
       [](std::span<char> Out) { return TCnDigits::CurrencyToCnUpperTo(Out, Currency::FromScaled(INT64_MIN)); }},
      {"999999999999999.99",
       [](std::span<char> Out) {
         return TCnDigits::CurrencyToCnUpperTo(Out, Currency::FromScaled(9'999'999'999'999'999));
       }},
  };
  return Cases;
}

constexpr std::size_t kGuard = 16;
// An ASCII byte: every byte of a Chinese character in UTF-8 is 0x80 or above, so no part of a
// spelled text can pass for an untouched guard byte.
constexpr char kPattern = '\x5A';

TEST(BufferForms, EveryTooSmallSizeGivesZeroAndWritesNothingOutside) {
  for (const auto& C : BufferCases()) {
    SCOPED_TRACE(C.Name);
    char Full[TCnDigits::CnMaxUtf8Bytes];
    const std::size_t Length = C.Write(Full);
    // Without this check a writer that always gave 0 would pass: the loop would run once, for size
    // 0, and expect 0.
    ASSERT_GT(Length, 0u);
    ASSERT_LE(Length, TCnDigits::CnMaxUtf8Bytes);
    const std::string Text(Full, Length);
    // Runs up to and including the exact length. 零 takes 3 bytes, so sizes 0, 1 and 2 must give 0
    // and size 3 must give 3.
    for (std::size_t Size = 0; Size <= Length; ++Size) {
      SCOPED_TRACE(Size);
      // The span lies between two guards of 16 bytes in one allocation, so a byte written just
      // outside it lands in a guard, where the loop below finds it.
      std::vector<char> Buffer(kGuard + Size + kGuard, kPattern);
      const std::span<char> Out(Buffer.data() + kGuard, Size);
      const std::size_t Written = C.Write(Out);
      EXPECT_EQ(Written, Size == Length ? Length : 0u);
      for (std::size_t I = 0; I < kGuard; ++I) {
        ASSERT_EQ(Buffer[I], kPattern) << "written before the span";
        ASSERT_EQ(Buffer[kGuard + Size + I], kPattern) << "written past the span";
      }
      if (Size == Length) {
        EXPECT_EQ(std::string(Out.data(), Length), Text);
      }
    }
  }
}

// A return of 0 has two causes, a span that is too small and a number that cannot be written.
// INT64_MIN has the magnitude 9223372036854775808, above the limit of 8×10^18, so even an ample
// buffer gives 0.
TEST(BufferForms, AnEmptySpanAndAValueBeyondTheLimitGiveZero) {
  EXPECT_EQ(TCnDigits::NumberToCnUpperTo({}, false, false, 1), 0u);
  EXPECT_EQ(TCnDigits::CurrencyToCnUpperTo({}, Currency::FromScaled(0)), 0u);
  char Buffer[TCnDigits::CnMaxUtf8Bytes];
  EXPECT_EQ(TCnDigits::NumberToCnUpperTo(Buffer, false, false, INT64_MIN), 0u);
}

TEST(BufferForms, TheLongestTextsFitTheAdvertisedSize) {
  // 负 and the 37 characters of 柒佰玖拾玖兆玖仟玖佰玖拾玖万… in three bytes each.
  char Buffer[TCnDigits::CnMaxUtf8Bytes];
  EXPECT_EQ(TCnDigits::NumberToCnUpperTo(Buffer, false, false, -7'999'999'999'999'999'999), 38u * 3);
  // The length argument is evaluated before the string constructor runs, so Buffer already holds
  // the new text when it is copied.
  EXPECT_EQ(std::string(Buffer, TCnDigits::CurrencyToCnUpperTo(Buffer, Currency::FromScaled(INT64_MIN))),
            TCnDigits::CurrencyToCnUpperUtf8(Currency::FromScaled(INT64_MIN)));
}

}  // namespace
