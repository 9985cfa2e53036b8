// Narrow text on POSIX systems: the codeset of the calling thread's locale.
// UTF-8 is encoded and decoded here directly, since it is the common case and
// an ICU round trip on every call would cost more than the spelling itself;
// every other codeset goes through an ICU converter kept per thread.

#include "TextEncoding.h"

#include "Utf8Char.h"

#include <unicode/ucnv.h>

#include <langinfo.h>
#include <locale.h>
#include <bit>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

const char* ThreadCodeset() {
  // nl_langinfo answers for the calling thread's current locale: the one set
  // with uselocale, or the global one (setlocale) when the thread has none.
  // One call, made on every conversion, so any switch counts at once.
  const char* Codeset = nl_langinfo(CODESET);
  return Codeset ? Codeset : "";
}

bool IsUtf8Codeset(const char* Codeset) {
  // The "C"/POSIX locale reports plain ASCII, which holds no numeral at all;
  // such a program gets UTF-8, as Qt and Python treat that locale.
  const bool Utf8 = Codeset[0] == 'U' && Codeset[1] == 'T' && Codeset[2] == 'F' && Codeset[3] == '-' &&
                    Codeset[4] == '8' && Codeset[5] == '\0';  // glibc's name, checked without a call
  return Utf8 || Codeset[0] == '\0' || strcasecmp(Codeset, "utf8") == 0 ||
         std::strcmp(Codeset, "ANSI_X3.4-1968") == 0 || std::strcmp(Codeset, "ASCII") == 0 ||
         std::strcmp(Codeset, "US-ASCII") == 0;
}

struct TConverterClose {
  void operator()(UConverter* Cnv) const { ucnv_close(Cnv); }
};

// One converter per thread, reopened only when the thread's codeset changes.
UConverter* ConverterFor(const char* Codeset) {
  thread_local std::string Name;
  thread_local std::unique_ptr<UConverter, TConverterClose> Cnv;
  if (!Cnv || Name != Codeset) {
    UErrorCode Status = U_ZERO_ERROR;
    Cnv.reset(ucnv_open(Codeset, &Status));
    if (U_FAILURE(Status)) Cnv.reset();
    Name = Codeset;
  }
  if (Cnv) ucnv_reset(Cnv.get());
  return Cnv.get();
}

}  // namespace

TNarrowEncoding ThreadNarrowEncoding() {
  const char* Codeset = ThreadCodeset();
  UConverter* Cnv = IsUtf8Codeset(Codeset) ? nullptr : ConverterFor(Codeset);
  // UTF-8 also for a codeset that ICU does not know.
  return TNarrowEncoding{Cnv == nullptr, reinterpret_cast<std::uintptr_t>(Cnv)};
}

bool NarrowIsUtf8() { return ThreadNarrowEncoding().Utf8; }

std::string WideToNarrow(std::u16string_view Text) { return WideToNarrow(Text, ThreadNarrowEncoding()); }

std::string WideToNarrow(std::u16string_view Text, const TNarrowEncoding& Encoding) {
  if (Encoding.Utf8) return WideToUtf8(Text);
  if (Text.empty()) return {};
  auto* Cnv = reinterpret_cast<UConverter*>(Encoding.Handle);

  const auto Capacity = (Text.size() + 10) * static_cast<std::size_t>(ucnv_getMaxCharSize(Cnv));
  std::string Out(Capacity, '\0');
  UErrorCode Status = U_ZERO_ERROR;
  const int32_t Length = ucnv_fromUChars(Cnv, Out.data(), static_cast<int32_t>(Out.size()), Text.data(),
                                         static_cast<int32_t>(Text.size()), &Status);
  if (U_FAILURE(Status)) return {};
  Out.resize(static_cast<std::size_t>(Length));
  return Out;
}

std::u16string NarrowToWide(std::string_view Text) {
  const char* Codeset = ThreadCodeset();
  UConverter* Cnv = IsUtf8Codeset(Codeset) ? nullptr : ConverterFor(Codeset);
  if (Cnv == nullptr) return Utf8ToWide(Text);
  if (Text.empty()) return {};

  // Every byte yields at most two UTF-16 units.
  std::u16string Out(Text.size() * 2, u'\0');
  UErrorCode Status = U_ZERO_ERROR;
  const int32_t Length = ucnv_toUChars(Cnv, Out.data(), static_cast<int32_t>(Out.size()), Text.data(),
                                       static_cast<int32_t>(Text.size()), &Status);
  if (U_FAILURE(Status)) return {};
  Out.resize(static_cast<std::size_t>(Length));
  return Out;
}

void WalkNarrowText(std::string_view Text, void (*Visit)(void* Context, const TNarrowChar& Char), void* Context) {
  const char* P = Text.data();
  const char* const End = P + Text.size();
  char16_t Units[2];
  const char* Codeset = ThreadCodeset();
  UConverter* Cnv = IsUtf8Codeset(Codeset) ? nullptr : ConverterFor(Codeset);

  if (Cnv == nullptr) return WalkUtf8Text(Text, Visit, Context);

  // Any other codeset: ICU reads one character at a time and stops at a
  // sequence it cannot decode instead of substituting it. The converter is
  // shared with NarrowToWide, so its substituting callback is put back after.
  struct TStopOnError {
    UConverter* Cnv;
    UConverterToUCallback OldAction = nullptr;
    const void* OldContext = nullptr;
    explicit TStopOnError(UConverter* C) : Cnv(C) {
      UErrorCode Status = U_ZERO_ERROR;
      ucnv_setToUCallBack(Cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, &OldAction, &OldContext, &Status);
    }
    ~TStopOnError() {
      UErrorCode Status = U_ZERO_ERROR;
      ucnv_setToUCallBack(Cnv, OldAction, OldContext, nullptr, nullptr, &Status);
      ucnv_reset(Cnv);
    }
    TStopOnError(const TStopOnError&) = delete;
    TStopOnError& operator=(const TStopOnError&) = delete;
  } Stop(Cnv);
  while (P < End) {
    const char* Next = P;
    UErrorCode Status = U_ZERO_ERROR;
    const UChar32 C = ucnv_getNextUChar(Cnv, &Next, End, &Status);
    if (U_FAILURE(Status) || Next <= P || C < 0 || C > 0x10FFFF) {
      // One byte passes through undecoded; the next byte starts afresh.
      ucnv_reset(Cnv);
      Visit(Context, TNarrowChar{{P, 1}, {}});
      ++P;
    } else {
      Visit(Context,
            TNarrowChar{{P, static_cast<std::size_t>(Next - P)}, {Units, PutUtf16(static_cast<char32_t>(C), Units)}});
      P = Next;
    }
  }
}
