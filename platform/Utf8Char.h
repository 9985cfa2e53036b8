#pragma once
// One UTF-8 character at a time, decoded and encoded: for the narrow-text
// walkers of both systems (UTF-8 is the narrow encoding under most POSIX
// locales, and the ANSI code page 65001 on Windows) and for every other piece
// that needs a character's UTF-8 bytes.

#include <cstddef>

/// Decodes the character at the front of P (Left > 0 bytes remain) into C and
/// returns its length in bytes, or 0 when the first byte does not begin a
/// well-formed character: a stray continuation byte, a cut-off or overlong
/// sequence, a surrogate or a value beyond U+10FFFF.
inline std::size_t DecodeUtf8Char(const unsigned char* P, std::size_t Left, char32_t& C) {
  const unsigned char B = P[0];
  if (B < 0x80) {
    C = B;
    return 1;
  }
  std::size_t Length = 0;
  char32_t Least = 0;
  if (B >= 0xC2 && B <= 0xDF) {
    Length = 2, C = B & 0x1Fu, Least = 0x80;
  } else if (B >= 0xE0 && B <= 0xEF) {
    Length = 3, C = B & 0x0Fu, Least = 0x800;
  } else if (B >= 0xF0 && B <= 0xF4) {
    Length = 4, C = B & 0x07u, Least = 0x10000;
  } else {
    return 0;
  }
  if (Left < Length) return 0;
  for (std::size_t K = 1; K < Length; ++K) {
    if ((P[K] & 0xC0) != 0x80) return 0;
    C = (C << 6) | (P[K] & 0x3Fu);
  }
  if (C < Least || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) return 0;
  return Length;
}

/// Writes C (at most U+10FFFF) as UTF-16 into Units and returns the number of units, 1 or 2.
inline std::size_t PutUtf16(char32_t C, char16_t (&Units)[2]) {
  if (C < 0x10000) {
    Units[0] = static_cast<char16_t>(C);
    return 1;
  }
  Units[0] = static_cast<char16_t>(0xD800 + ((C - 0x10000) >> 10));
  Units[1] = static_cast<char16_t>(0xDC00 + ((C - 0x10000) & 0x3FF));
  return 2;
}

/// Writes C (at most U+10FFFF, no surrogate) as UTF-8 at P, which has room
/// for four bytes, and returns the end of what it wrote.
inline char* PutUtf8(char* P, char32_t C) {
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
