/*
 * Checks UTF-8 and describes what is wrong with it. Utf8Prefix scans a whole text with shortcuts
 * for common bytes and leaves the rest to DecodeUtf8Char. DecodeAt wraps that decoder for one
 * character, and HasPrivateUse and BadBytes step through text with it.
 */
#include "UCnToolText.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "UCnFigures.h"
#include "Utf8Char.h"

std::size_t Utf8Prefix(std::string_view Text) {
  const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
  const std::size_t Size = Text.size();
  std::size_t I = 0;
  while (I < Size) {
    // ASCII eight bytes at a time, the common case even in Chinese records,
    // and straight to the first byte that is not.
    if (I + 8 <= Size) {
      std::uint64_t Block;
      std::memcpy(&Block, P + I, 8);
      const std::uint64_t High = Block & 0x8080808080808080u;
      if (High == 0) {
        I += 8;
        continue;
      }
      // Skips the ASCII bytes before the first high bit: if byte 3 is the first beyond ASCII,
      // little-endian finds bit 31, and 31 / 8 = 3.
      I += static_cast<std::size_t>(std::endian::native == std::endian::little ? std::countr_zero(High)
                                                                               : std::countl_zero(High)) /
           8;
    } else if (P[I] < 0x80) {
      ++I;
      continue;
    }
    // A Chinese character takes three bytes (U+0800 to U+FFFF but the surrogates).
    const unsigned char B = P[I];
    // After E0 a second byte below A0 would be overlong, and after ED one from A0 up a surrogate.
    // Whatever fails here is judged by the decoder below.
    if ((B & 0xF0) == 0xE0 && I + 2 < Size && (P[I + 1] & 0xC0) == 0x80 && (P[I + 2] & 0xC0) == 0x80 &&
        (B != 0xE0 || P[I + 1] >= 0xA0) && (B != 0xED || P[I + 1] < 0xA0)) {
      I += 3;
      continue;
    }
    char32_t C = 0;
    const std::size_t N = DecodeUtf8Char(P + I, Size - I, C);
    if (N == 0) return I;
    I += N;
  }
  return Size;
}

char32_t DecodeAt(std::string_view Text, std::size_t At, std::size_t& N) {
  char32_t C = 0;
  N = DecodeUtf8Char(reinterpret_cast<const unsigned char*>(Text.data()) + At, Text.size() - At, C);
  // A NUL character also gives 0, but with N == 1, so only N tells it from bad bytes.
  return N == 0 ? 0 : C;
}

bool HasPrivateUse(std::string_view Text) {
  // Bytes that do not decode leave N at 0 and are stepped over singly, so the loop always
  // advances.
  for (std::size_t I = 0, N = 0; I < Text.size(); I += N ? N : 1) {
    const char32_t C = DecodeAt(Text, I, N);
    if (C >= 0xE000 && C <= 0xF8FF) return true;
  }
  return false;
}

std::string Hex(unsigned Value, int Digits) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string Out;
  // Highest digit first: Hex(0xA0, 2) shifts by 4, then 0, for "A0". Bits above Digits digits are
  // dropped.
  for (int Shift = (Digits - 1) * 4; Shift >= 0; Shift -= 4) Out += kHex[(Value >> Shift) & 15];
  return Out;
}

std::string BadBytes(std::string_view Text, std::size_t At) {
  std::string Out;
  for (std::size_t K = 0; At + K < Text.size() && K < 8; ++K) {
    std::size_t N = 0;
    // The byte at At is listed unchecked; later ones only until a character decodes.
    if (K > 0 && DecodeAt(Text, At + K, N) != 0) break;
    // Ends the run at a NUL, which the test above misses.
    if (K > 0 && N == 1) break;
    if (!Out.empty()) Out += ' ';
    Out += Hex(static_cast<unsigned char>(Text[At + K]), 2);
  }
  return Out;
}
