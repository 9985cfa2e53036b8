// The collation on Windows: the user's locale (LOCALE_NAME_USER_DEFAULT) with
// case ignored, as the old toolkit's case-insensitive string lists compared.
// NORM_IGNORECASE drops the third sorting weight, case and the like, which is
// what secondary strength does on the ICU side. The sort keys of
// LCMapStringEx compare exactly as CompareStringEx does with the same flags.

#include "Collation.h"

#include <windows.h>

#include <climits>

namespace {

constexpr DWORD kFlags = NORM_IGNORECASE;

int Length(std::u16string_view Text) { return Text.size() > INT_MAX ? INT_MAX : static_cast<int>(Text.size()); }

const wchar_t* Wide(std::u16string_view Text) { return reinterpret_cast<const wchar_t*>(Text.data()); }

}  // namespace

int CollationCompare(std::u16string_view A, std::u16string_view B) {
  const int Result =
      CompareStringEx(LOCALE_NAME_USER_DEFAULT, kFlags, Wide(A), Length(A), Wide(B), Length(B), nullptr, nullptr, 0);
  if (Result == 0) return A.compare(B);  // the locale cannot compare: by code unit
  return Result - CSTR_EQUAL;
}

std::string CollationSortKey(std::u16string_view Text) {
  if (Text.empty()) return {};
  // LCMAP_SORTKEY writes bytes, though the output is typed as wide characters.
  const int Needed = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_SORTKEY | kFlags, Wide(Text), Length(Text), nullptr,
                                   0, nullptr, nullptr, 0);
  if (Needed <= 0) {
    std::string Key;  // by code unit, big-endian
    for (const char16_t Unit : Text) {
      Key += static_cast<char>(Unit >> 8);
      Key += static_cast<char>(Unit & 0xFF);
    }
    return Key;
  }
  std::string Key(static_cast<std::size_t>(Needed), '\0');
  const int Written = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_SORTKEY | kFlags, Wide(Text), Length(Text),
                                    reinterpret_cast<wchar_t*>(Key.data()), Needed, nullptr, nullptr, 0);
  Key.resize(Written > 0 ? static_cast<std::size_t>(Written) - 1 : 0);  // without the terminating 0
  return Key;
}
