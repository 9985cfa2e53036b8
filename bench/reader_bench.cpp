// Reading back against writing: each kind of text is spelled and read back on
// the same values in the same run, side by side (Write/... and Read/...), and
// the program ends with the ratio read/write of each pair. The ratio is the
// point, not the nanoseconds: reading a text should take at most 1.5 times as long
// as writing it. Narrow text under a UTF-8 locale, as the tests run. On a busy
// machine, repeat and interleave the runs; the ratios then use the medians:
//   cnreader_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "UCnDigits.h"
#include "UCnReader.h"

namespace {

constexpr std::size_t kCount = 4096;  // a power of two: the index wraps with a mask

/// Whole numbers over every magnitude from 1 to 19 digits, both signs; none
/// with a 兆 that no 万亿 group follows, which the reader takes the full way to
/// give its caution (rare in practice, and it would blur the quick pass's figure).
const std::vector<std::int64_t>& Numbers() {
  static const std::vector<std::int64_t> Cached = [] {
    std::mt19937_64 Random(42);
    std::vector<std::int64_t> Out;
    while (Out.size() < kCount) {
      std::uint64_t Limit = 1;
      for (std::size_t Digits = 1 + Out.size() % 19; Digits > 0; --Digits) Limit *= 10;
      const std::uint64_t M = Random() % std::min<std::uint64_t>(Limit, 8'000'000'000'000'000'000ULL);
      if (M >= 10'000'000'000'000'000u && M / 1'000'000'000'000u % 10'000 == 0) continue;
      Out.push_back(Out.size() % 2 ? -static_cast<std::int64_t>(M) : static_cast<std::int64_t>(M));
    }
    return Out;
  }();
  return Cached;
}

/// Amounts from fen to the largest, both signs, whole fen.
const std::vector<Currency>& Amounts() {
  static const std::vector<Currency> Cached = [] {
    std::mt19937_64 Random(7);
    std::vector<Currency> Out;
    for (std::size_t I = 0; I < kCount; ++I) {
      std::uint64_t Limit = 100;
      for (std::size_t Digits = 1 + I % 17; Digits > 0; --Digits) Limit *= 10;
      const auto C =
          static_cast<std::int64_t>(Random() % std::min<std::uint64_t>(Limit, 922'337'203'685'477'00u)) * 100;
      Out.push_back(Currency::FromScaled(I % 2 ? -C : C));
    }
    return Out;
  }();
  return Cached;
}

/// Days of 1900..2100 and times of day, one per second spread over the day.
TDateTime Day(std::size_t I) { return 1.0 + static_cast<double>((I * 7919) % 73'000); }
TDateTime Time(std::size_t I) { return 41'210 + static_cast<double>((I * 21'089) % 86'400) / 86'400 + 1e-7; }

template <class TWrite>
std::vector<std::string> Texts(TWrite&& Write) {
  std::vector<std::string> Out;
  for (std::size_t I = 0; I < kCount; ++I) Out.push_back(Write(I));
  return Out;
}

void WriteNumber(benchmark::State& State) {
  const auto& V = Numbers();
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::NumberToCnUpper(false, false, V[I++ & (kCount - 1)]));
}
void ReadNumber(benchmark::State& State) {
  const auto T = Texts([](std::size_t I) { return TCnDigits::NumberToCnUpper(false, false, Numbers()[I]); });
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnReader::CnUpperToNumber(T[I++ & (kCount - 1)]));
}
BENCHMARK(WriteNumber)->Name("Write/Number");
BENCHMARK(ReadNumber)->Name("Read/Number");

void WriteAmount(benchmark::State& State) {
  const auto& V = Amounts();
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::CurrencyToCnUpper(V[I++ & (kCount - 1)]));
}
void ReadAmount(benchmark::State& State) {
  const auto T = Texts([](std::size_t I) { return TCnDigits::CurrencyToCnUpper(Amounts()[I]); });
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnReader::CnUpperToCurrency(T[I++ & (kCount - 1)]));
}
BENCHMARK(WriteAmount)->Name("Write/Amount");
BENCHMARK(ReadAmount)->Name("Read/Amount");

void WriteDate(benchmark::State& State) {
  std::size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(TCnDigits::DateToCnUpper(false, Day(I & (kCount - 1))));
    ++I;
  }
}
void ReadDate(benchmark::State& State) {
  const auto T = Texts([](std::size_t I) { return TCnDigits::DateToCnUpper(false, Day(I)); });
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnReader::CnUpperToDate(T[I++ & (kCount - 1)]));
}
BENCHMARK(WriteDate)->Name("Write/Date");
BENCHMARK(ReadDate)->Name("Read/Date");

void WriteBankDate(benchmark::State& State) {
  std::size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(TCnDigits::DateToCnBank(true, Day(I & (kCount - 1))));
    ++I;
  }
}
void ReadBankDate(benchmark::State& State) {
  const auto T = Texts([](std::size_t I) { return TCnDigits::DateToCnBank(true, Day(I)); });
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnReader::CnUpperToDate(T[I++ & (kCount - 1)]));
}
BENCHMARK(WriteBankDate)->Name("Write/BankDate");
BENCHMARK(ReadBankDate)->Name("Read/BankDate");

void WriteTime(benchmark::State& State) {
  std::size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(TCnDigits::TimeToCnUpper(true, Time(I & (kCount - 1))));
    ++I;
  }
}
void ReadTime(benchmark::State& State) {
  const auto T = Texts([](std::size_t I) { return TCnDigits::TimeToCnUpper(true, Time(I)); });
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnReader::CnUpperToTime(T[I++ & (kCount - 1)]));
}
BENCHMARK(WriteTime)->Name("Write/Time");
BENCHMARK(ReadTime)->Name("Read/Time");

// The same through the UTF-8 forms, which leave the locale alone.
void WriteNumberUtf8(benchmark::State& State) {
  const auto& V = Numbers();
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::NumberToCnUpperUtf8(false, false, V[I++ & (kCount - 1)]));
}
void ReadNumberUtf8(benchmark::State& State) {
  const auto T = Texts([](std::size_t I) { return TCnDigits::NumberToCnUpperUtf8(false, false, Numbers()[I]); });
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnReader::CnUpperToNumberUtf8(T[I++ & (kCount - 1)]));
}
BENCHMARK(WriteNumberUtf8)->Name("Write/NumberUtf8");
BENCHMARK(ReadNumberUtf8)->Name("Read/NumberUtf8");

void WriteAmountUtf8(benchmark::State& State) {
  const auto& V = Amounts();
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::CurrencyToCnUpperUtf8(V[I++ & (kCount - 1)]));
}
void ReadAmountUtf8(benchmark::State& State) {
  const auto T = Texts([](std::size_t I) { return TCnDigits::CurrencyToCnUpperUtf8(Amounts()[I]); });
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(TCnReader::CnUpperToCurrencyUtf8(T[I++ & (kCount - 1)]));
}
BENCHMARK(WriteAmountUtf8)->Name("Write/AmountUtf8");
BENCHMARK(ReadAmountUtf8)->Name("Read/AmountUtf8");

/// The console report, and at the end the ratio read/write of every pair.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    // One time per pair side: the median when the runs are repeated
    // (--benchmark_repetitions), else the run itself.
    for (const Run& R : Runs) {
      if (R.error_occurred) continue;
      if (R.run_type == Run::RT_Aggregate && R.aggregate_name == "median") {
        Times[R.run_name.function_name] = R.GetAdjustedCPUTime();
      } else if (R.run_type == Run::RT_Iteration && R.repetitions <= 1) {
        Times[R.run_name.function_name] = R.GetAdjustedCPUTime();
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nread/write, same values, same run (at most 1.5 wanted):\n");
    for (const auto& [Name, Read] : Times) {
      if (Name.rfind("Read/", 0) != 0) continue;
      const auto Write = Times.find("Write/" + Name.substr(5));
      if (Write != Times.end() && Write->second > 0)
        std::printf("  %-10s %5.2f  (%.1f ns / %.1f ns)\n", Name.substr(5).c_str(), Read / Write->second, Read,
                    Write->second);
    }
  }

 private:
  std::map<std::string, double> Times;
};

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  return 0;
}
