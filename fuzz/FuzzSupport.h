#pragma once
// What every fuzz target shares: the entry point libFuzzer calls, a check that
// stops the run on a wrong result (libFuzzer keeps the input as a crash; the
// corpus replay fails its test), a reader of the input bytes and a switch of
// the thread's locale.

#include <locale.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace fuzz {

[[noreturn]] inline void Fail(const char* Check, const std::string& Detail, const char* File, int Line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", File, Line, Check, Detail.c_str());
  std::fflush(stderr);
  std::abort();
}

/// Takes the input apart: fixed-size values from the front, the rest as text.
class TInput {
 public:
  TInput(const std::uint8_t* Data, std::size_t Size) : Rest(reinterpret_cast<const char*>(Data), Size) {}
  template <class T>
  T Take() {
    T Value{};
    const std::size_t N = Rest.size() < sizeof(T) ? Rest.size() : sizeof(T);
    std::memcpy(&Value, Rest.data(), N);
    Rest.remove_prefix(N);
    return Value;
  }
  /// Up to the first byte Mark (dropped), or everything.
  std::string_view TakeUntil(char Mark) {
    const std::size_t At = Rest.find(Mark);
    const std::string_view Part = Rest.substr(0, At);
    Rest.remove_prefix(At == std::string_view::npos ? Rest.size() : At + 1);
    return Part;
  }
  std::string_view TakeRest() {
    const std::string_view Part = Rest;
    Rest = {};
    return Part;
  }

 private:
  std::string_view Rest;
};

/// The thread's locale for the life of the object. The locales are made once
/// and kept, since a fuzzer switches millions of times. A missing locale stops
/// the run: setup-debian.sh generates them.
class TLocaleScope {
 public:
  enum TName { Utf8, Gbk, Latin1 };
  explicit TLocaleScope(TName Name) : Previous(uselocale(Get(Name))) {}
  ~TLocaleScope() { uselocale(Previous); }
  TLocaleScope(const TLocaleScope&) = delete;
  TLocaleScope& operator=(const TLocaleScope&) = delete;

 private:
  static locale_t Get(TName Name) {
    static const char* const kNames[] = {"C.UTF-8", "zh_CN.GBK", "en_US.ISO-8859-1"};
    static locale_t Made[3] = {};
    if (Made[Name] == nullptr) {
      Made[Name] = newlocale(LC_ALL_MASK, kNames[Name], nullptr);
      if (Made[Name] == nullptr) Fail("locale exists", kNames[Name], __FILE__, __LINE__);
    }
    return Made[Name];
  }
  locale_t Previous;
};

/// The bytes of Text in hex, for a failure message.
inline std::string Hex(std::string_view Text) {
  static const char kHex[] = "0123456789abcdef";
  std::string Out;
  for (const char C : Text) {
    const auto B = static_cast<unsigned char>(C);
    Out += kHex[B >> 4];
    Out += kHex[B & 15];
  }
  return Out;
}

}  // namespace fuzz

#define FUZZ_CHECK(Condition, Detail) \
  ((Condition) ? static_cast<void>(0) : ::fuzz::Fail(#Condition, (Detail), __FILE__, __LINE__))
