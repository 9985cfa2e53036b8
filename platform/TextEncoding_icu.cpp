// Narrow text on POSIX systems: the codeset of the calling thread's locale.
// UTF-8 is encoded and decoded here directly, since it is the common case and
// an ICU round trip on every call would cost more than the spelling itself;
// every other codeset goes through an ICU converter kept per thread.

#include "TextEncoding.h"

#include "Utf8Char.h"

#include <unicode/ucnv.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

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

/// Writes C as UTF-8 at P and returns the end of what it wrote.
char* PutUtf8(char* P, char32_t C) {
  if (C < 0x80) {
    *P++ = static_cast<char>(C);
  } else if (C < 0x800) {
    *P++ = static_cast<char>(0xC0 | (C >> 6));
    *P++ = static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    *P++ = static_cast<char>(0xE0 | (C >> 12));
    *P++ = static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    *P++ = static_cast<char>(0x80 | (C & 0x3F));
  } else {
    *P++ = static_cast<char>(0xF0 | (C >> 18));
    *P++ = static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    *P++ = static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    *P++ = static_cast<char>(0x80 | (C & 0x3F));
  }
  return P;
}

/// Every UTF-16 unit takes at most three bytes of UTF-8 (a pair takes four);
/// P needs one byte of slack beyond that.
char* PutUtf8(char* P, std::u16string_view Text) {
  const char16_t* S = Text.data();
  const char16_t* const End = S + Text.size();
  while (S < End) {
    char32_t C = *S++;
    if (C - 0x800u < 0xD800u - 0x800u) {  // U+0800..U+D7FF first: every numeral lies here
      if constexpr (std::endian::native == std::endian::little) {
        // Three bytes in one four-byte store; the fourth is overwritten by
        // what follows or lies in the buffer's slack.
        const std::uint32_t Bytes =
            (0xE0u | (C >> 12)) | (0x80u | ((C >> 6) & 0x3Fu)) << 8 | (0x80u | (C & 0x3Fu)) << 16;
        std::memcpy(P, &Bytes, 4);
        P += 3;
      } else {
        P = PutUtf8(P, C);
      }
      continue;
    }
    if (C >= 0xD800 && C <= 0xDBFF && S < End && *S >= 0xDC00 && *S <= 0xDFFF) {
      C = 0x10000 + ((C - 0xD800) << 10) + (*S++ - 0xDC00u);
    } else if (C >= 0xD800 && C <= 0xDFFF) {
      C = kReplacement;  // an unpaired surrogate
    }
    P = PutUtf8(P, C);
  }
  return P;
}

std::string WideToUtf8(std::u16string_view Text) {
  // The spelled texts are short: encode them on the stack, allocate once.
  constexpr std::size_t kShort = 128;
  if (Text.size() <= kShort) {
    char Buffer[3 * kShort + 1];
    return std::string(Buffer, PutUtf8(Buffer, Text));
  }
  std::string Out(3 * Text.size() + 1, '\0');
  Out.resize(static_cast<std::size_t>(PutUtf8(Out.data(), Text) - Out.data()));
  return Out;
}

std::u16string Utf8ToWide(std::string_view Text) {
  std::u16string Out;
  Out.reserve(Text.size());
  const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* End = P + Text.size();
  while (P < End) {
    const unsigned char B = *P;
    int Length = 0;
    char32_t C = 0;
    char32_t Least = 0;
    if (B < 0x80) {
      Out += static_cast<char16_t>(B);
      ++P;
      continue;
    } else if (B >= 0xC2 && B <= 0xDF) {
      Length = 2, C = B & 0x1Fu, Least = 0x80;
    } else if (B >= 0xE0 && B <= 0xEF) {
      Length = 3, C = B & 0x0Fu, Least = 0x800;
    } else if (B >= 0xF0 && B <= 0xF4) {
      Length = 4, C = B & 0x07u, Least = 0x10000;
    }
    bool Valid = Length > 0 && End - P >= Length;
    for (int K = 1; Valid && K < Length; ++K) {
      Valid = (P[K] & 0xC0) == 0x80;
      C = (C << 6) | (P[K] & 0x3Fu);
    }
    Valid = Valid && C >= Least && C <= 0x10FFFF && !(C >= 0xD800 && C <= 0xDFFF);
    if (!Valid) {
      Out += kReplacement;  // one replacement for each byte that does not decode
      ++P;
      continue;
    }
    if (C >= 0x10000) {
      Out += static_cast<char16_t>(0xD800 + ((C - 0x10000) >> 10));
      Out += static_cast<char16_t>(0xDC00 + ((C - 0x10000) & 0x3FF));
    } else {
      Out += static_cast<char16_t>(C);
    }
    P += Length;
  }
  return Out;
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

  if (Cnv == nullptr) {  // UTF-8
    while (P < End) {
      char32_t C = 0;
      const std::size_t Length =
          DecodeUtf8Char(reinterpret_cast<const unsigned char*>(P), static_cast<std::size_t>(End - P), C);
      if (Length == 0) {
        Visit(Context, TNarrowChar{{P, 1}, {}});
        ++P;
      } else {
        Visit(Context, TNarrowChar{{P, Length}, {Units, PutUtf16(C, Units)}});
        P += Length;
      }
    }
    return;
  }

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
