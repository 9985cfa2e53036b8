#pragma once
// UTF-8 text as the tool counts, trims and shows it: positions in messages
// are characters, blanks around a value are no part of it, and nothing
// reaches standard error that a terminal would not show as itself.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "UCnFigures.h"

/// Counts characters and finds them in UTF-8 text.
class TCharacters {
 public:
  /// Characters in Bytes (a byte that does not decode counts as one).
  static std::size_t Count(std::string_view Bytes) {
    return static_cast<std::size_t>(std::count_if(
        Bytes.begin(), Bytes.end(), [](char B) { return (static_cast<unsigned char>(B) & 0xC0) != 0x80; }));
  }
  /// The whole character that begins at or covers byte Offset of Text.
  static std::string_view At(std::string_view Text, std::size_t Offset) {
    if (Offset >= Text.size()) return {};
    while (Offset > 0 && (static_cast<unsigned char>(Text[Offset]) & 0xC0) == 0x80) --Offset;
    std::size_t End = Offset + 1;
    while (End < Text.size() && (static_cast<unsigned char>(Text[End]) & 0xC0) == 0x80) ++End;
    return Text.substr(Offset, End - Offset);
  }
};

/// The code point of the UTF-8 character at Text[At] and its length in N; 0 with N == 0
/// for bytes that are not UTF-8 (overlong forms, surrogates, past U+10FFFF, cut short).
char32_t DecodeAt(std::string_view Text, std::size_t At, std::size_t& N);

/// The offset of the first bytes of Text that are not UTF-8; Text.size() when it all is.
std::size_t Utf8Prefix(std::string_view Text);

/// True when Text (UTF-8) holds a character of the private-use area, as GBK
/// gives for bytes that no real GBK text holds.
bool HasPrivateUse(std::string_view Text);

/// Value as Digits upper-case hexadecimal digits.
std::string Hex(unsigned Value, int Digits);

/// The bytes of Text from At on that are not UTF-8, as "ED A0 80" (at most eight).
std::string BadBytes(std::string_view Text, std::size_t At);

/// Text for a terminal: every invisible character is named by its code point
/// (the quotes around a character so named dropped), every byte that is not
/// UTF-8 by its value. Nothing reaches standard error raw. The packages show
/// their messages the same way.
inline std::string Visible(std::string_view Text) { return TCnFigures::Visible(Text); }

/// False when Text has no blank at either end for Trim to strip (the usual case, told quickly).
inline bool MayBeBlank(std::string_view Text) {
  const auto Blankish = [](char C) {
    return C == ' ' || C == '\t' || C == '\xC2' || C == '\xE3' || C == '\xA0' || C == '\x80';
  };
  return !Text.empty() && (Blankish(Text.front()) || Blankish(Text.back()));
}

/// Strips blanks (space, tab, and in UTF-8 U+00A0 and U+3000) from both ends, as
/// the packages do too; Lead: how many bytes went from the front.
inline std::string_view Trim(std::string_view Text, std::size_t& Lead) { return TCnFigures::Trim(Text, Lead); }
