// Narrow text in WebAssembly (the page and the npm package): a browser or
// node hands its strings over as UTF-8, and there is no locale with another
// codeset, so UTF-8 is the only narrow encoding here.

#include "TextEncoding.h"

#include "Utf8Char.h"

#include <cstddef>
#include <string>
#include <string_view>

TNarrowEncoding ThreadNarrowEncoding() { return TNarrowEncoding{true, 0}; }

bool NarrowIsUtf8() { return true; }

std::string WideToNarrow(std::u16string_view Text) { return WideToUtf8(Text); }

std::string WideToNarrow(std::u16string_view Text, const TNarrowEncoding&) { return WideToUtf8(Text); }

std::u16string NarrowToWide(std::string_view Text) { return Utf8ToWide(Text); }

void WalkNarrowText(std::string_view Text, void (*Visit)(void* Context, const TNarrowChar& Char), void* Context) {
  const char* P = Text.data();
  const char* const End = P + Text.size();
  char16_t Units[2];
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
}
