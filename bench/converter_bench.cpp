// Spelling speed. Every form runs on two sets of values:
//
//  - Repeated: 4,096 values cycled in one fixed order. After a few rounds the
//    branch predictor knows them by heart, which flatters any spelling that
//    branches on the digits.
//  - Fresh: 100,000 values, each new to the branch predictor as the values of
//    a real batch are. Whole numbers: magnitudes 10^0..10^17 drawn uniformly
//    (e = r % 18, v = r % (9 * 10^e) + 10^e, mt19937_64 seeded with 7);
//    dates, times and amounts drawn the same way from their own ranges.
//
// The references, spelling the same values in the same run: ICU's rule-based
// speller for "zh" with the financial rule set (IcuSpellout), and FloorSpell,
// a minimal table-driven speller of the same whole-number rules written here
// (one table of the 10,000 group spellings, five slots written without a jump
// on the digits, one jump at 10^8, no options, no checks beyond the limit):
// the least a speller of these rules can cost, not a part of the library.
// The narrow forms run under C.UTF-8; the ...Utf8 and ...To lines are the
// locale-free forms, the ...Gbk lines the narrow forms under a GBK thread
// locale. The program ends with the ratios of its own run; for medians over
// rounds, pinned, use bench/compare_base.sh.
#include "TextEncoding.h"
#include "UCnDigits.h"

#include <benchmark/benchmark.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <locale.h>
#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint64_t kLimit = 8'000'000'000'000'000'000ULL;

// --- The value sets ------------------------------------------------------

template <class T>
struct TValueSet {
  std::vector<T> Values;
  /// Hands out the values in turn, wrapping at the end.
  struct TCursor {
    const std::vector<T>& Values;
    std::size_t I = 0;
    const T& Next() {
      const T& V = Values[I];
      if (++I == Values.size()) I = 0;
      return V;
    }
  };
  TCursor Cursor() const { return TCursor{Values}; }
};

constexpr std::size_t kRepeatedCount = 4096;
constexpr std::size_t kFreshCount = 100'000;

std::uint64_t Pow10(unsigned E) {
  std::uint64_t P = 1;
  while (E-- > 0) P *= 10;
  return P;
}

/// A magnitude of E = R % Magnitudes digits less one, drawn from R alone.
std::uint64_t Magnitude(std::uint64_t R, unsigned Magnitudes) {
  const unsigned E = static_cast<unsigned>(R % Magnitudes);
  return R % (9 * Pow10(E)) + Pow10(E);
}

/// Repeated: spread evenly over every magnitude from 1 to 19 digits, both signs.
const TValueSet<std::int64_t>& RepeatedNumbers() {
  static const TValueSet<std::int64_t> Cached = [] {
    std::mt19937_64 Random(42);
    TValueSet<std::int64_t> Out;
    for (std::size_t I = 0; I < kRepeatedCount; ++I) {
      const std::uint64_t Limit = std::min(Pow10(static_cast<unsigned>(1 + I % 19)), kLimit);
      const auto V = static_cast<std::int64_t>(Random() % Limit);
      Out.Values.push_back(I % 2 ? -V : V);
    }
    return Out;
  }();
  return Cached;
}

const TValueSet<std::int64_t>& FreshNumbers() {
  static const TValueSet<std::int64_t> Cached = [] {
    std::mt19937_64 Random(7);
    TValueSet<std::int64_t> Out;
    for (std::size_t I = 0; I < kFreshCount; ++I)
      Out.Values.push_back(static_cast<std::int64_t>(Magnitude(Random(), 18)));
    return Out;
  }();
  return Cached;
}

/// Repeated: days spread over 1900..2100 with a time of day, in a fixed stride.
const TValueSet<TDateTime>& RepeatedDays() {
  static const TValueSet<TDateTime> Cached = [] {
    TValueSet<TDateTime> Out;
    for (std::size_t I = 0; I < kRepeatedCount; ++I)
      Out.Values.push_back(1.0 + static_cast<double>((I * 7919) % 73000) + 0.37);
    return Out;
  }();
  return Cached;
}

/// Fresh: any day of 1900..2100 at any second.
const TValueSet<TDateTime>& FreshDays() {
  static const TValueSet<TDateTime> Cached = [] {
    std::mt19937_64 Random(7);
    TValueSet<TDateTime> Out;
    for (std::size_t I = 0; I < kFreshCount; ++I) {
      const std::uint64_t R = Random();
      Out.Values.push_back(1.0 + static_cast<double>(R % 73'000) + static_cast<double>(R / 73'000 % 86'400) / 86'400);
    }
    return Out;
  }();
  return Cached;
}

/// Repeated: seconds spread over the day, on a day in 2012, in a fixed stride.
const TValueSet<TDateTime>& RepeatedTimes() {
  static const TValueSet<TDateTime> Cached = [] {
    TValueSet<TDateTime> Out;
    for (std::size_t I = 0; I < kRepeatedCount; ++I)
      Out.Values.push_back(41210.0 + static_cast<double>((I * 7919) % 86400) / 86400.0);
    return Out;
  }();
  return Cached;
}

const TValueSet<TDateTime>& FreshTimes() {
  static const TValueSet<TDateTime> Cached = [] {
    std::mt19937_64 Random(7);
    TValueSet<TDateTime> Out;
    for (std::size_t I = 0; I < kFreshCount; ++I)
      Out.Values.push_back(41210.0 + (static_cast<double>(Random() % 86'400) + 0.5) / 86'400);
    return Out;
  }();
  return Cached;
}

/// Repeated: amounts of up to twelve whole digits with four decimals, both signs.
const TValueSet<Currency>& RepeatedAmounts() {
  static const TValueSet<Currency> Cached = [] {
    TValueSet<Currency> Out;
    for (const std::int64_t V : RepeatedNumbers().Values)
      Out.Values.push_back(Currency::FromScaled(V % 10'000'000'000'000'000));
    return Out;
  }();
  return Cached;
}

/// Fresh: amounts of 0.0001 up to 10^12 yuan, magnitudes drawn uniformly, both signs.
const TValueSet<Currency>& FreshAmounts() {
  static const TValueSet<Currency> Cached = [] {
    std::mt19937_64 Random(7);
    TValueSet<Currency> Out;
    for (std::size_t I = 0; I < kFreshCount; ++I) {
      const auto C = static_cast<std::int64_t>(Magnitude(Random(), 16));
      Out.Values.push_back(Currency::FromScaled(Random() % 2 ? -C : C));
    }
    return Out;
  }();
  return Cached;
}

// --- The floor: a minimal table-driven speller ---------------------------

/// One group of four places in UTF-8: a 零, then the group's own spelling
/// (nothing for 0), so that a slot copies it from byte 0 (with the 零) or
/// byte 3 (without) in one fixed-size copy; Length counts the spelling alone.
struct alignas(32) TFloorGroup {
  char Bytes[30];
  std::uint8_t Length;
};

constexpr const char* kFloorDigits[10] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
constexpr const char* kFloorPlaces[4] = {"", "拾", "佰", "仟"};

const std::array<TFloorGroup, 10000>& FloorGroups() {
  static const std::array<TFloorGroup, 10000> Cached = [] {
    std::array<TFloorGroup, 10000> Out{};
    for (int G = 0; G < 10000; ++G) {
      std::string S;
      const int Digits[4] = {G / 1000, G / 100 % 10, G / 10 % 10, G % 10};
      for (int I = 0; I < 4; ++I) {
        if (Digits[I] == 0) continue;
        if (!S.empty() && Digits[I - 1] == 0) S += "零";
        S += kFloorDigits[Digits[I]];
        S += kFloorPlaces[3 - I];
      }
      TFloorGroup& Entry = Out[static_cast<std::size_t>(G)];
      std::memcpy(Entry.Bytes, "零", 3);
      std::memcpy(Entry.Bytes + 3, S.data(), S.size());
      Entry.Length = static_cast<std::uint8_t>(S.size());
    }
    return Out;
  }();
  return Cached;
}

/// One of the five slots: the group G with the 零 before it when After
/// (something stands before it) and G is 1..999, then Unit when WithUnit. No
/// jump: every copy has a fixed size, and only the advance depends on the value.
[[gnu::always_inline]] inline char* FloorSlot(char* P, const TFloorGroup* Groups, unsigned G, bool After,
                                              const char* Unit, bool WithUnit) {
  const std::size_t Zero = After & (G - 1 < 999);
  std::memcpy(P, Groups[G].Bytes + 3 - 3 * Zero, 24);
  P += Groups[G].Length + 3 * Zero;
  std::memcpy(P, Unit, 4);
  return P + 3 * std::size_t{WithUnit};
}

/// Value spelled into Out (at least 192 bytes) with both options off: its
/// length, 0 beyond the limit. Five slots, 兆 down to the ones, each always
/// written; one jump, at 10^8, spares a smaller number the three upper slots.
std::size_t FloorSpell(char* Out, std::int64_t Value) {
  static const TFloorGroup* const Groups = FloorGroups().data();
  const std::uint64_t M = Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
  if (M > kLimit) return 0;
  char* P = Out;
  std::memcpy(P, "负", 4);
  P += 3 * std::size_t{Value < 0};
  std::memcpy(P, "零", 4);  // 0 is the only number whose groups spell nothing
  P += 3 * std::size_t{M == 0};
  const auto Low = static_cast<std::uint32_t>(M % 100'000'000);
  if (M >= 100'000'000) {
    const std::uint64_t High = M / 100'000'000;
    const auto Mid = static_cast<std::uint32_t>(High % 100'000'000);
    const auto G4 = static_cast<unsigned>(High / 100'000'000), G3 = Mid / 10000, G2 = Mid % 10000;
    P = FloorSlot(P, Groups, G4, false, "兆", G4 != 0);
    P = FloorSlot(P, Groups, G3, G4 != 0, "万", G3 != 0);
    P = FloorSlot(P, Groups, G2, High >= 10000, "亿", (G2 | G3) != 0);  // 壹万亿: 亿 after a 万亿 group
    P = FloorSlot(P, Groups, Low / 10000, true, "万", Low >= 10000);
    P = FloorSlot(P, Groups, Low % 10000, true, "\0\0\0", false);
  } else {
    P = FloorSlot(P, Groups, Low / 10000, false, "万", Low >= 10000);
    P = FloorSlot(P, Groups, Low % 10000, Low >= 10000, "\0\0\0", false);
  }
  return static_cast<std::size_t>(P - Out);
}

/// The floor must spell what the library spells, or its time means nothing.
bool FloorAgrees() {
  char Out[TCnDigits::CnMaxUtf8Bytes];
  for (const auto* Set : {&RepeatedNumbers(), &FreshNumbers()}) {
    for (const std::int64_t V : Set->Values) {
      if (std::string(Out, FloorSpell(Out, V)) != TCnDigits::NumberToCnUpperUtf8(false, false, V)) {
        std::fprintf(stderr, "FloorSpell disagrees with the library on %lld\n", static_cast<long long>(V));
        return false;
      }
    }
  }
  return true;
}

// --- Whole numbers -------------------------------------------------------

void NumberToCnUpper(benchmark::State& State, const TValueSet<std::int64_t>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::NumberToCnUpper(false, false, V.Next()));
}

void NumberToCnUpperUtf8(benchmark::State& State, const TValueSet<std::int64_t>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::NumberToCnUpperUtf8(false, false, V.Next()));
}

void NumberToCnUpperTo(benchmark::State& State, const TValueSet<std::int64_t>& Set) {
  auto V = Set.Cursor();
  char Out[TCnDigits::CnMaxUtf8Bytes];
  for (auto _ : State) {
    benchmark::DoNotOptimize(TCnDigits::NumberToCnUpperTo(Out, false, false, V.Next()));
    benchmark::ClobberMemory();
  }
}

void FloorSpell(benchmark::State& State, const TValueSet<std::int64_t>& Set) {
  auto V = Set.Cursor();
  char Out[TCnDigits::CnMaxUtf8Bytes];
  for (auto _ : State) {
    benchmark::DoNotOptimize(FloorSpell(Out, V.Next()));
    benchmark::ClobberMemory();
  }
}

/// The narrow form under a GBK thread locale: composed in UTF-16 and converted by ICU.
void NumberToCnUpperGbk(benchmark::State& State, const TValueSet<std::int64_t>& Set) {
  locale_t Gbk = newlocale(LC_ALL_MASK, "zh_CN.GBK", nullptr);
  if (Gbk == nullptr) {
    State.SkipWithError("no zh_CN.GBK locale");
    return;
  }
  const locale_t Previous = uselocale(Gbk);
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::NumberToCnUpper(false, false, V.Next()));
  uselocale(Previous);
  freelocale(Gbk);
}

void IcuSpellout(benchmark::State& State, const TValueSet<std::int64_t>& Set) {
  UErrorCode Status = U_ZERO_ERROR;
  icu::RuleBasedNumberFormat Format(icu::URBNF_SPELLOUT, icu::Locale("zh"), Status);
  Format.setDefaultRuleSet(u"%spellout-cardinal-financial", Status);
  if (U_FAILURE(Status)) {
    State.SkipWithError("ICU has no %spellout-cardinal-financial for zh");
    return;
  }
  auto V = Set.Cursor();
  for (auto _ : State) {
    icu::UnicodeString Text;
    Format.format(static_cast<int64_t>(V.Next()), Text);
    std::string Narrow;
    Text.toUTF8String(Narrow);  // the same narrow text the converter hands out
    benchmark::DoNotOptimize(Narrow);
  }
}

#define DAXIE_BOTH_SETS(Name, RepeatedSet, FreshSet) \
  BENCHMARK_CAPTURE(Name, Repeated, RepeatedSet());  \
  BENCHMARK_CAPTURE(Name, Fresh, FreshSet())

DAXIE_BOTH_SETS(NumberToCnUpper, RepeatedNumbers, FreshNumbers);
DAXIE_BOTH_SETS(NumberToCnUpperUtf8, RepeatedNumbers, FreshNumbers);
DAXIE_BOTH_SETS(NumberToCnUpperTo, RepeatedNumbers, FreshNumbers);
DAXIE_BOTH_SETS(FloorSpell, RepeatedNumbers, FreshNumbers);
DAXIE_BOTH_SETS(NumberToCnUpperGbk, RepeatedNumbers, FreshNumbers);
DAXIE_BOTH_SETS(IcuSpellout, RepeatedNumbers, FreshNumbers);

/// What the narrow forms pay once per call to learn the thread's encoding.
void ThreadNarrowEncodingLookup(benchmark::State& State) {
  for (auto _ : State) benchmark::DoNotOptimize(ThreadNarrowEncoding());
}
BENCHMARK(ThreadNarrowEncodingLookup);

void DigitsToCnUpper(benchmark::State& State) {
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::DigitsToCnUpper("20121028"));
}
BENCHMARK(DigitsToCnUpper);

// --- Dates, times and amounts --------------------------------------------

void DateToCnUpper(benchmark::State& State, const TValueSet<TDateTime>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::DateToCnUpper(false, V.Next()));
}

void DateToCnBank(benchmark::State& State, const TValueSet<TDateTime>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::DateToCnBank(true, V.Next()));
}

void DateToCnUpperUtf8(benchmark::State& State, const TValueSet<TDateTime>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::DateToCnUpperUtf8(false, V.Next()));
}

void TimeToCnUpper(benchmark::State& State, const TValueSet<TDateTime>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::TimeToCnUpper(true, V.Next()));
}

void TimeToCnUpperUtf8(benchmark::State& State, const TValueSet<TDateTime>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::TimeToCnUpperUtf8(true, V.Next()));
}

void CurrencyToCnUpper(benchmark::State& State, const TValueSet<Currency>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::CurrencyToCnUpper(V.Next()));
}

void CurrencyToCnUpperUtf8(benchmark::State& State, const TValueSet<Currency>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::CurrencyToCnUpperUtf8(V.Next()));
}

void CurrencyToCnUpperTo(benchmark::State& State, const TValueSet<Currency>& Set) {
  auto V = Set.Cursor();
  char Out[TCnDigits::CnMaxUtf8Bytes];
  for (auto _ : State) {
    benchmark::DoNotOptimize(TCnDigits::CurrencyToCnUpperTo(Out, V.Next()));
    benchmark::ClobberMemory();
  }
}

DAXIE_BOTH_SETS(DateToCnUpper, RepeatedDays, FreshDays);
DAXIE_BOTH_SETS(DateToCnBank, RepeatedDays, FreshDays);
DAXIE_BOTH_SETS(DateToCnUpperUtf8, RepeatedDays, FreshDays);
DAXIE_BOTH_SETS(TimeToCnUpper, RepeatedTimes, FreshTimes);
DAXIE_BOTH_SETS(TimeToCnUpperUtf8, RepeatedTimes, FreshTimes);
DAXIE_BOTH_SETS(CurrencyToCnUpper, RepeatedAmounts, FreshAmounts);
DAXIE_BOTH_SETS(CurrencyToCnUpperUtf8, RepeatedAmounts, FreshAmounts);
DAXIE_BOTH_SETS(CurrencyToCnUpperTo, RepeatedAmounts, FreshAmounts);

/// The main window's second time style: a time of day through the TimeAliasText list.
void ApplyAliasTime(benchmark::State& State) {
  TStringList List;
  List.SetCommaText("壹=一,贰=二,叁=三,肆=四,伍=五,陆=六,柒=七,捌=八,玖=九,拾=十,时=点");
  TCnDigits Converter;
  Converter.SetAlias(&List);
  std::vector<std::string> Texts;
  for (std::size_t I = 0; I < 256; ++I) Texts.push_back(TCnDigits::TimeToCnUpper(true, RepeatedTimes().Values[I]));
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(Converter.ApplyAlias(Texts[I++ % Texts.size()]));
}
BENCHMARK(ApplyAliasTime);

// --- The traditional and lower-case forms --------------------------------
// On the same values as the simplified upper case above; the run's ratios
// put each beside its simplified upper-case form.

constexpr TCnOptions kTraditional{TCnScript::Traditional, TCnCase::Upper};
constexpr TCnOptions kLower{TCnScript::Simplified, TCnCase::Lower};

void NumberToCnTraditional(benchmark::State& State, const TValueSet<std::int64_t>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::NumberToCn(kTraditional, false, false, V.Next()));
}

void NumberToCnLower(benchmark::State& State, const TValueSet<std::int64_t>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::NumberToCn(kLower, false, false, V.Next()));
}

void NumberToCnTraditionalUtf8(benchmark::State& State, const TValueSet<std::int64_t>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::NumberToCnUtf8(kTraditional, false, false, V.Next()));
}

void DateToCnLower(benchmark::State& State, const TValueSet<TDateTime>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::DateToCn(kLower, false, V.Next()));
}

void DateToCnBankTraditional(benchmark::State& State, const TValueSet<TDateTime>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::DateToCnBank(TCnScript::Traditional, true, V.Next()));
}

void TimeToCnLower(benchmark::State& State, const TValueSet<TDateTime>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::TimeToCn(kLower, true, V.Next()));
}

void CurrencyToCnTraditional(benchmark::State& State, const TValueSet<Currency>& Set) {
  auto V = Set.Cursor();
  for (auto _ : State) benchmark::DoNotOptimize(TCnDigits::CurrencyToCn(TCnScript::Traditional, V.Next()));
}

/// Decimals: the whole numbers of the set with two decimals.
void Decimals(benchmark::State& State, const TValueSet<std::int64_t>& Set, TCnOptions Options) {
  std::vector<std::string> Texts;
  for (std::size_t I = 0; I < Set.Values.size(); ++I) Texts.push_back(std::to_string(Set.Values[I]) + ".05");
  std::size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(TCnDigits::DecimalToCn(Options, Texts[I]));
    if (++I == Texts.size()) I = 0;
  }
}
void DecimalToCnUpper(benchmark::State& State, const TValueSet<std::int64_t>& Set) { Decimals(State, Set, {}); }
void DecimalToCnLower(benchmark::State& State, const TValueSet<std::int64_t>& Set) { Decimals(State, Set, kLower); }

DAXIE_BOTH_SETS(NumberToCnTraditional, RepeatedNumbers, FreshNumbers);
DAXIE_BOTH_SETS(NumberToCnLower, RepeatedNumbers, FreshNumbers);
DAXIE_BOTH_SETS(NumberToCnTraditionalUtf8, RepeatedNumbers, FreshNumbers);
DAXIE_BOTH_SETS(DecimalToCnUpper, RepeatedNumbers, FreshNumbers);
DAXIE_BOTH_SETS(DecimalToCnLower, RepeatedNumbers, FreshNumbers);
DAXIE_BOTH_SETS(DateToCnLower, RepeatedDays, FreshDays);
DAXIE_BOTH_SETS(DateToCnBankTraditional, RepeatedDays, FreshDays);
DAXIE_BOTH_SETS(TimeToCnLower, RepeatedTimes, FreshTimes);
DAXIE_BOTH_SETS(CurrencyToCnTraditional, RepeatedAmounts, FreshAmounts);

// --- The run's own ratios ------------------------------------------------

/// Keeps the CPU time of every benchmark (the last repetition's, or the
/// median when repetitions are asked for) besides printing as usual.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  TRatioReporter() : ConsoleReporter(OO_None) {}
  std::map<std::string, double> Times;
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs) {
      if (R.error_occurred) continue;
      if (R.run_type == Run::RT_Iteration || R.aggregate_name == "median")
        Times[R.run_name.str()] = R.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(Runs);
  }
  void PrintRatios() const {
    std::printf("\nratios of this run (for medians over pinned rounds: bench/compare_base.sh)\n");
    for (const char* Set : {"Repeated", "Fresh"}) {
      const auto Time = [&](const char* Name) {
        const auto Found = Times.find(std::string(Name) + "/" + Set);
        return Found == Times.end() ? 0.0 : Found->second;
      };
      const double Icu = Time("IcuSpellout"), Floor = Time("FloorSpell");
      for (const char* Name : {"NumberToCnUpper", "NumberToCnUpperUtf8", "NumberToCnUpperTo", "FloorSpell"}) {
        const double T = Time(Name);
        if (T <= 0 || Icu <= 0 || Floor <= 0) continue;
        std::printf("  %-8s %-20s %6.1fx ICU's speed, %5.2fx the floor's time\n", Set, Name, Icu / T, T / Floor);
      }
      // Each other form beside its simplified upper-case form.
      static constexpr std::pair<const char*, const char*> kForms[] = {
          {"NumberToCnTraditional", "NumberToCnUpper"},
          {"NumberToCnLower", "NumberToCnUpper"},
          {"NumberToCnTraditionalUtf8", "NumberToCnUpperUtf8"},
          {"DecimalToCnUpper", "NumberToCnUpper"},  // the same whole parts, with two decimals
          {"DecimalToCnLower", "DecimalToCnUpper"},
          {"DateToCnLower", "DateToCnUpper"},
          {"DateToCnBankTraditional", "DateToCnBank"},
          {"TimeToCnLower", "TimeToCnUpper"},
          {"CurrencyToCnTraditional", "CurrencyToCnUpper"}};
      for (const auto& [Form, Base] : kForms) {
        const double T = Time(Form), B = Time(Base);
        if (T > 0 && B > 0) std::printf("  %-8s %-26s %5.2fx the time of %s\n", Set, Form, T / B, Base);
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!FloorAgrees()) return 1;
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  Reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
