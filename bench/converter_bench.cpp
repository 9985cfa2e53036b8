// Spelling speed. The reference is ICU's rule-based speller for "zh" with the
// financial rule set, spelling the same values in the same run; compare the
// NumberToCnUpper and IcuSpellout lines (the ratio is the point, not the ns).
// The narrow forms run under C.UTF-8; the ...Utf8 and ...To lines are the
// locale-free forms on the same values, the ...Gbk lines the narrow forms
// under a GBK thread locale (when zh_CN.GBK is installed).
// bench/compare_base.sh runs these beside the same benchmarks of an earlier commit.
#include "TextEncoding.h"
#include "UCnDigits.h"

#include <benchmark/benchmark.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <locale.h>
#include <clocale>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kValueCount = 4096;  // a power of two: the index wraps with a mask

/// Values spread evenly over every magnitude from 1 to 19 digits, both signs.
const std::vector<std::int64_t>& Values() {
  static const std::vector<std::int64_t> Cached = [] {
    std::mt19937_64 Random(42);
    std::vector<std::int64_t> Out;
    for (std::size_t I = 0; I < kValueCount; ++I) {
      std::uint64_t Limit = 1;
      for (std::size_t Digits = 1 + I % 19; Digits > 0; --Digits) Limit *= 10;
      auto V = static_cast<std::int64_t>(Random() % std::min<std::uint64_t>(Limit, 8'000'000'000'000'000'000ULL));
      Out.push_back(I % 2 ? -V : V);
    }
    return Out;
  }();
  return Cached;
}

void NumberToCnUpper(benchmark::State& State) {
  const auto& V = Values();
  std::size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(TCnDigits::NumberToCnUpper(false, false, V[I++ & (kValueCount - 1)]));
  }
}
BENCHMARK(NumberToCnUpper);

void NumberToCnUpperUtf8(benchmark::State& State) {
  const auto& V = Values();
  std::size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(TCnDigits::NumberToCnUpperUtf8(false, false, V[I++ & (kValueCount - 1)]));
  }
}
BENCHMARK(NumberToCnUpperUtf8);

void NumberToCnUpperTo(benchmark::State& State) {
  const auto& V = Values();
  std::size_t I = 0;
  char Out[TCnDigits::CnMaxUtf8Bytes];
  for (auto _ : State) {
    benchmark::DoNotOptimize(TCnDigits::NumberToCnUpperTo(Out, false, false, V[I++ & (kValueCount - 1)]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(NumberToCnUpperTo);

/// What the narrow forms pay once per call to learn the thread's encoding.
void ThreadNarrowEncodingLookup(benchmark::State& State) {
  for (auto _ : State) benchmark::DoNotOptimize(ThreadNarrowEncoding());
}
BENCHMARK(ThreadNarrowEncodingLookup);

/// The narrow form under a GBK thread locale: composed in UTF-16 and converted by ICU.
void NumberToCnUpperGbk(benchmark::State& State) {
  locale_t Gbk = newlocale(LC_ALL_MASK, "zh_CN.GBK", nullptr);
  if (Gbk == nullptr) {
    State.SkipWithError("no zh_CN.GBK locale");
    return;
  }
  const locale_t Previous = uselocale(Gbk);
  const auto& V = Values();
  std::size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(TCnDigits::NumberToCnUpper(false, false, V[I++ & (kValueCount - 1)]));
  }
  uselocale(Previous);
  freelocale(Gbk);
}
BENCHMARK(NumberToCnUpperGbk);

void IcuSpellout(benchmark::State& State) {
  UErrorCode Status = U_ZERO_ERROR;
  icu::RuleBasedNumberFormat Format(icu::URBNF_SPELLOUT, icu::Locale("zh"), Status);
  Format.setDefaultRuleSet(u"%spellout-cardinal-financial", Status);
  if (U_FAILURE(Status)) {
    State.SkipWithError("ICU has no %spellout-cardinal-financial for zh");
    return;
  }
  const auto& V = Values();
  std::size_t I = 0;
  for (auto _ : State) {
    icu::UnicodeString Text;
    Format.format(static_cast<int64_t>(V[I++ & (kValueCount - 1)]), Text);
    std::string Narrow;
    Text.toUTF8String(Narrow);  // the same narrow text the converter hands out
    benchmark::DoNotOptimize(Narrow);
  }
}
BENCHMARK(IcuSpellout);

void DigitsToCnUpper(benchmark::State& State) {
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::DigitsToCnUpper("20121028"));
}
BENCHMARK(DigitsToCnUpper);

/// Days spread over 1900..2100 with a time of day.
double Day(std::size_t I) { return 1.0 + static_cast<double>((I * 7919) % 73000) + 0.37; }

void DateToCnUpper(benchmark::State& State) {
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::DateToCnUpper(false, Day(I++)));
}
BENCHMARK(DateToCnUpper);

void DateToCnBank(benchmark::State& State) {
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::DateToCnBank(true, Day(I++)));
}
BENCHMARK(DateToCnBank);

/// Seconds spread over the day, on a day in 2012.
double Time(std::size_t I) { return 41210.0 + static_cast<double>((I * 7919) % 86400) / 86400.0; }

void TimeToCnUpper(benchmark::State& State) {
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::TimeToCnUpper(true, Time(I++)));
}
BENCHMARK(TimeToCnUpper);

/// Amounts of up to twelve whole digits with four decimals, both signs.
Currency Amount(std::size_t I) { return Currency::FromScaled(Values()[I % kValueCount] % 10'000'000'000'000'000); }

void CurrencyToCnUpper(benchmark::State& State) {
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::CurrencyToCnUpper(Amount(I++)));
}
BENCHMARK(CurrencyToCnUpper);

void CurrencyToCnUpperUtf8(benchmark::State& State) {
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::CurrencyToCnUpperUtf8(Amount(I++)));
}
BENCHMARK(CurrencyToCnUpperUtf8);

void CurrencyToCnUpperTo(benchmark::State& State) {
  std::size_t I = 0;
  char Out[TCnDigits::CnMaxUtf8Bytes];
  for (auto _ : State) {
    benchmark::DoNotOptimize(TCnDigits::CurrencyToCnUpperTo(Out, Amount(I++)));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CurrencyToCnUpperTo);

/// The main window's second time style: a time of day through the TimeAliasText list.
void ApplyAliasTime(benchmark::State& State) {
  TStringList List;
  List.SetCommaText("壹=一,贰=二,叁=三,肆=四,伍=五,陆=六,柒=七,捌=八,玖=九,拾=十,时=点");
  TCnDigits Converter;
  Converter.SetAlias(&List);
  std::vector<std::string> Texts;
  for (std::size_t I = 0; I < 256; ++I) Texts.push_back(TCnDigits::TimeToCnUpper(true, Time(I)));
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(Converter.ApplyAlias(Texts[I++ % Texts.size()]));
}
BENCHMARK(ApplyAliasTime);

// The traditional and lower-case forms on the same values as the simplified
// upper case above: NumberToCn* against NumberToCnUpper*, DateToCnLower
// against DateToCnUpper, and so on.
constexpr TCnOptions kTraditional{TCnScript::Traditional, TCnCase::Upper};
constexpr TCnOptions kLower{TCnScript::Simplified, TCnCase::Lower};

void NumberToCnTraditional(benchmark::State& State) {
  const auto& V = Values();
  std::size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(TCnDigits::NumberToCn(kTraditional, false, false, V[I++ & (kValueCount - 1)]));
  }
}
BENCHMARK(NumberToCnTraditional);

void NumberToCnLower(benchmark::State& State) {
  const auto& V = Values();
  std::size_t I = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(TCnDigits::NumberToCn(kLower, false, false, V[I++ & (kValueCount - 1)]));
}
BENCHMARK(NumberToCnLower);

void NumberToCnTraditionalUtf8(benchmark::State& State) {
  const auto& V = Values();
  std::size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(TCnDigits::NumberToCnUtf8(kTraditional, false, false, V[I++ & (kValueCount - 1)]));
  }
}
BENCHMARK(NumberToCnTraditionalUtf8);

void DecimalToCnUpper(benchmark::State& State) {
  std::vector<std::string> Texts;
  for (std::size_t I = 0; I < kValueCount; ++I) Texts.push_back(std::to_string(Values()[I] % 100'000'000) + ".05");
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::DecimalToCn({}, Texts[I++ & (kValueCount - 1)]));
}
BENCHMARK(DecimalToCnUpper);

void DateToCnLower(benchmark::State& State) {
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::DateToCn(kLower, false, Day(I++)));
}
BENCHMARK(DateToCnLower);

void DateToCnBankTraditional(benchmark::State& State) {
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::DateToCnBank(TCnScript::Traditional, true, Day(I++)));
}
BENCHMARK(DateToCnBankTraditional);

void TimeToCnLower(benchmark::State& State) {
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::TimeToCn(kLower, true, Time(I++)));
}
BENCHMARK(TimeToCnLower);

void CurrencyToCnTraditional(benchmark::State& State) {
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::CurrencyToCn(TCnScript::Traditional, Amount(I++)));
}
BENCHMARK(CurrencyToCnTraditional);

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
