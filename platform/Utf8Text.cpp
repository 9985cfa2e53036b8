// UTF-8 <-> UTF-16 whatever the locale: the narrow text of UTF-8 locales on
// POSIX systems and of the UTF-8 code page on Windows, and the text of every
// caller that is UTF-8 throughout.

#include "TextEncoding.h"

#include "Utf8Char.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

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
        P = ::PutUtf8(P, C);
      }
      continue;
    }
    if (C >= 0xD800 && C <= 0xDBFF && S < End && *S >= 0xDC00 && *S <= 0xDFFF) {
      C = 0x10000 + ((C - 0xD800) << 10) + (*S++ - 0xDC00u);
    } else if (C >= 0xD800 && C <= 0xDFFF) {
      C = kReplacement;  // an unpaired surrogate
    }
    P = ::PutUtf8(P, C);
  }
  return P;
}

}  // namespace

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
  const auto* const End = P + Text.size();
  while (P < End) {
    if (*P < 0x80) {
      Out += static_cast<char16_t>(*P++);
      continue;
    }
    char32_t C = 0;
    const std::size_t Length = DecodeUtf8Char(P, static_cast<std::size_t>(End - P), C);
    if (Length == 0) {
      Out += kReplacement;  // one replacement for each byte that does not decode
      ++P;
      continue;
    }
    char16_t Units[2];
    Out.append(Units, PutUtf16(C, Units));
    P += Length;
  }
  return Out;
}

void WalkUtf8Text(std::string_view Text, void (*Visit)(void* Context, const TNarrowChar& Char), void* Context) {
  const char* P = Text.data();
  const char* const End = P + Text.size();
  char16_t Units[2];
  while (P < End) {
    char32_t C = 0;
    const std::size_t Length =
        DecodeUtf8Char(reinterpret_cast<const unsigned char*>(P), static_cast<std::size_t>(End - P), C);
    if (Length == 0) {  // one byte passes through undecoded; the next byte starts afresh
      Visit(Context, TNarrowChar{{P, 1}, {}});
      ++P;
    } else {
      Visit(Context, TNarrowChar{{P, Length}, {Units, PutUtf16(C, Units)}});
      P += Length;
    }
  }
}
