#pragma once
// The order in which the string lists compare texts: the collation of the
// user's locale with case ignored, so "a" equals "A" and distinct Chinese
// characters stay distinct. POSIX: an ICU collator for ICU's default locale
// (root when that is the "C"/POSIX locale) at secondary strength; Windows:
// CompareStringEx / LCMapStringEx for the user's locale with case ignored.

#include <string>
#include <string_view>

/// <0, 0 or >0 as A sorts before, equal to or after B.
int CollationCompare(std::u16string_view A, std::u16string_view B);

/// The sort key of Text: two texts compare as their keys compare byte by byte
/// (std::string's own comparison), the same as CollationCompare says. Worth
/// computing once for a text that is compared often.
std::string CollationSortKey(std::u16string_view Text);
