#pragma once
// The amount window's messages in the plain Chinese a clerk reads at once:
// why a figure does not read, why a written amount does not, and the caution
// of one that reads but may be meant otherwise, each saying where (the
// character's place, counted from 1) and naming the character. The reasons
// come from the figures' and the reader's own (TCnFigures, TCnReader); this
// unit only says them in Chinese. UTF-8 in and out.

#include <cstddef>
#include <string>
#include <string_view>

#include "UCnFigures.h"
#include "UCnReader.h"

/// The character of Text (UTF-8) at 0-based character Index, as a message
/// shows it: “x” for a character one can see, U+XXXX for an invisible one
/// (TCnFigures::Visible), "byte 0xFF" for a byte that does not decode; "" past the end.
std::string ShownCharacter(std::string_view Text, std::size_t Index);
/// The characters of UTF-8 Text (code points; a byte that does not decode counts as one).
std::size_t CharacterCount(std::string_view Text);

/// Why Figure (UTF-8, trimmed; Lead characters of blanks stood before it)
/// does not read as an amount: "第3个字符“x”不是金额里的字，…".
std::string FigureRefusal(std::string_view Figure, std::size_t Lead, const TCnFigureError& Error);
/// The caution of a figure that has a fraction of a fen: where it begins, and that it is rounded.
std::string FigureRounding(std::string_view Figure, std::size_t Lead, const TCnFigureError& Rounding);

/// "无法识别：" and why and where Text (UTF-8, trimmed) does not read as an amount.
std::string ReadRefusal(std::string_view Text, std::size_t Lead, const TCnReadError& Error);
/// "注意：" and the caution of a text that reads with one.
std::string ReadCaution(std::string_view Text, std::size_t Lead, const TCnReadError& Caution);
