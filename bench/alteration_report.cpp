// How easily a written amount is altered: for a spread of amounts, every text
// that one character put anywhere into the written amount makes (a numeral, a
// unit, 元 角 分 整) is read back, and the program counts the texts that read
// silently (no refusal, no caution) as another amount. It does so for the
// default spelling and for the guarded one (every 零 the rules allow), and
// prints both side by side, then the totals over a random spread of amounts.
// 负 is left out: put in front it turns the sign, anywhere else it is refused.
//   cndigits_alteration_report [COUNT]   (COUNT random amounts, 20000 by default)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "UCnDigits.h"
#include "UCnReader.h"

namespace {

/// The characters put in, each three bytes in UTF-8.
constexpr std::string_view kPut = "零壹贰叁肆伍陆柒捌玖拾佰仟万亿兆元角分整";

/// The texts one character away from Text (UTF-8, three bytes a character)
/// that read silently as an amount other than Value.
int SilentAlterations(const std::string& Text, Currency Value) {
  int Count = 0;
  for (std::size_t At = 0; At <= Text.size(); At += 3) {
    for (std::size_t Put = 0; Put < kPut.size(); Put += 3) {
      std::string Altered = Text;
      Altered.insert(At, kPut.substr(Put, 3));
      const auto Read = TCnReader::CnUpperToCurrencyUtf8(Altered);
      if (Read && !Read.HasCaution() && Read.Value() != Value) ++Count;
    }
  }
  return Count;
}

struct TCounts {
  int Default = 0;
  int Guarded = 0;
};

/// Both counts for one amount, to the fen.
TCounts Count(Currency Value) {
  return {SilentAlterations(TCnDigits::CurrencyToCnUpperUtf8(Value), Value),
          SilentAlterations(TCnDigits::CurrencyToCnUpperUtf8(true, Value), Value)};
}

Currency Yuan(std::int64_t Yuan, std::int64_t Fen = 0) { return Currency::FromScaled((Yuan * 100 + Fen) * 100); }

}  // namespace

int main(int Argc, char** Argv) {
  const long Random = Argc > 1 ? std::strtol(Argv[1], nullptr, 10) : 20000;
  const Currency kShown[] = {Yuan(107000),   Yuan(100000),     Yuan(10000),   Yuan(11000),    Yuan(1000, 50),
                             Yuan(1234, 56), Yuan(305000),     Yuan(100010),  Yuan(10001000), Yuan(100001000),
                             Yuan(20000, 5), Yuan(1001000),    Yuan(5600, 8), Yuan(90000),    Yuan(1),
                             Yuan(12, 30),   Yuan(1000000000), Yuan(3070000)};
  std::printf("%8s %8s  %s\n", "default", "guarded", "amount (its default text)");
  for (const Currency Value : kShown) {
    const TCounts C = Count(Value);
    std::printf("%8d %8d  %s\n", C.Default, C.Guarded, TCnDigits::CurrencyToCnUpperUtf8(Value).c_str());
  }

  // Amounts of 1 to 12 yuan digits, each later digit 0 half the time (the
  // zero runs where the two spellings differ), with jiao and fen now and then.
  std::mt19937_64 Draw(20121028);
  long Default = 0, Guarded = 0, Differ = 0, DifferDefault = 0, DifferGuarded = 0;
  for (long I = 0; I < Random; ++I) {
    std::int64_t Whole = 1 + static_cast<std::int64_t>(Draw() % 9);
    for (long K = I % 12; K > 0; --K) Whole = Whole * 10 + (Draw() % 2 ? 0 : static_cast<std::int64_t>(Draw() % 10));
    const Currency Value = Yuan(Whole, I % 4 == 0 ? static_cast<std::int64_t>(Draw() % 100) : 0);
    const TCounts C = Count(Value);
    Default += C.Default;
    Guarded += C.Guarded;
    if (TCnDigits::CurrencyToCnUpperUtf8(Value) != TCnDigits::CurrencyToCnUpperUtf8(true, Value)) {
      ++Differ;
      DifferDefault += C.Default;
      DifferGuarded += C.Guarded;
    }
  }
  std::printf(
      "\n%ld random amounts (%ld written otherwise when guarded): %ld silent alterations by default, %ld "
      "guarded (%.2f and %.2f an amount)\n",
      Random, Differ, Default, Guarded, Random ? static_cast<double>(Default) / static_cast<double>(Random) : 0.0,
      Random ? static_cast<double>(Guarded) / static_cast<double>(Random) : 0.0);
  std::printf("the %ld written otherwise: %ld by default, %ld guarded\n", Differ, DifferDefault, DifferGuarded);
  return 0;
}
