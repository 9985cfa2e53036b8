// The collation on POSIX systems: one ICU collator for ICU's default locale
// (taken from LANG/LC_ALL when ICU starts), at secondary strength, which tells
// letters and accents apart but not case. The "C"/POSIX locale, which ICU
// reads as en_US_POSIX and orders by code point with case significant, gets
// the root collation instead.

#include "Collation.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <climits>
#include <cstring>
#include <memory>

namespace {

struct TCollatorClose {
  void operator()(UCollator* Collator) const { ucol_close(Collator); }
};

/// The collator, opened on first use; null when ICU has none (then texts
/// compare by their case-folded code units). Its const operations may run on
/// any thread at once.
const UCollator* Collator() {
  static const std::unique_ptr<UCollator, TCollatorClose> Instance = [] {
    const char* Locale = uloc_getDefault();
    if (std::strncmp(Locale, "en_US_POSIX", 11) == 0) Locale = "";  // the root collation
    UErrorCode Status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, TCollatorClose> Opened(ucol_open(Locale, &Status));
    if (U_FAILURE(Status)) return std::unique_ptr<UCollator, TCollatorClose>();
    ucol_setStrength(Opened.get(), UCOL_SECONDARY);
    return Opened;
  }();
  return Instance.get();
}

std::u16string Folded(std::u16string_view Text) {
  std::u16string Out(Text.size() * 3 + 1, u'\0');  // folding lengthens a unit at most threefold
  UErrorCode Status = U_ZERO_ERROR;
  const int32_t Length = u_strFoldCase(Out.data(), static_cast<int32_t>(Out.size()), Text.data(),
                                       static_cast<int32_t>(Text.size()), U_FOLD_CASE_DEFAULT, &Status);
  Out.resize(U_SUCCESS(Status) ? static_cast<std::size_t>(Length) : 0);
  return Out;
}

int32_t Length(std::u16string_view Text) {
  return Text.size() > INT32_MAX ? INT32_MAX : static_cast<int32_t>(Text.size());
}

}  // namespace

int CollationCompare(std::u16string_view A, std::u16string_view B) {
  if (const UCollator* C = Collator()) return ucol_strcoll(C, A.data(), Length(A), B.data(), Length(B));
  return Folded(A).compare(Folded(B));
}

std::string CollationSortKey(std::u16string_view Text) {
  const UCollator* C = Collator();
  if (C == nullptr) {
    // Big-endian code units sort as the units themselves do.
    std::string Key;
    for (const char16_t Unit : Folded(Text)) {
      Key += static_cast<char>(Unit >> 8);
      Key += static_cast<char>(Unit & 0xFF);
    }
    return Key;
  }
  std::string Key(32, '\0');
  for (;;) {
    const int32_t Needed = ucol_getSortKey(C, Text.data(), Length(Text), reinterpret_cast<uint8_t*>(Key.data()),
                                           static_cast<int32_t>(Key.size()));
    if (Needed <= 0) return {};
    if (static_cast<std::size_t>(Needed) <= Key.size()) {
      Key.resize(static_cast<std::size_t>(Needed) - 1);  // without the terminating 0
      return Key;
    }
    Key.assign(static_cast<std::size_t>(Needed), '\0');
  }
}
