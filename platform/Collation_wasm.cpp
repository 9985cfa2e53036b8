// The collation in WebAssembly, where there is no ICU: case folded by the C
// library's Unicode tables (musl), then characters ordered by class as ICU's
// root collation orders them (blanks, punctuation and symbols, digits,
// letters, then the Chinese characters and everything else), and within a
// class by code point. Within the Chinese characters that is the order ICU
// gives them too, so an alias list sorts, and finds the same entry among
// equal names, as it does on the desktop; case is ignored, distinct
// characters stay distinct.

#include "Collation.h"

#include <cstddef>
#include <cwctype>
#include <string>
#include <string_view>

namespace {

bool IsHan(char32_t C) {
  return (C >= 0x2E80 && C <= 0x9FFF) || (C >= 0xF900 && C <= 0xFAFF) || (C >= 0x20000 && C <= 0x3FFFF);
}

unsigned char ClassOf(char32_t C) {
  if (IsHan(C) || C > 0xFFFF) return 5;
  const auto W = static_cast<std::wint_t>(C);
  if (std::iswspace(W) || C < 0x20) return 1;
  if (std::iswdigit(W)) return 3;
  if (std::iswalpha(W)) return 4;
  return 2;
}

}  // namespace

std::string CollationSortKey(std::u16string_view Text) {
  std::string Key;
  Key.reserve(Text.size() * 4);
  for (std::size_t I = 0; I < Text.size(); ++I) {
    char32_t C = Text[I];
    if (C >= 0xD800 && C <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF) {
      C = 0x10000 + ((C - 0xD800) << 10) + (Text[I + 1] - 0xDC00);
      ++I;
    }
    if (C <= 0xFFFF) C = static_cast<char32_t>(std::towlower(static_cast<std::wint_t>(C)));
    Key += static_cast<char>(ClassOf(C));
    Key += static_cast<char>((C >> 16) & 0xFF);
    Key += static_cast<char>((C >> 8) & 0xFF);
    Key += static_cast<char>(C & 0xFF);
  }
  return Key;
}

int CollationCompare(std::u16string_view A, std::u16string_view B) {
  const int Compared = CollationSortKey(A).compare(CollationSortKey(B));
  return Compared < 0 ? -1 : Compared > 0 ? 1 : 0;
}
