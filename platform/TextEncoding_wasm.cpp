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
  WalkUtf8Text(Text, Visit, Context);
}
