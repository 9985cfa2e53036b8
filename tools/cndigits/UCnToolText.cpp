#include "UCnToolText.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "UCnFigures.h"
#include "Utf8Char.h"

namespace {

/// Characters that a terminal does not show as themselves: controls, blanks
/// other than the space, format marks, the byte-order mark, and the
/// private-use area (what GBK's byte FF and its user-defined areas decode to).
bool Invisible(char32_t C) {
  return C < 0x20 || (C >= 0xE000 && C <= 0xF8FF) || (C >= 0x7F && C <= 0xA0) || C == 0xAD || C == 0x34F ||
         C == 0x61C || C == 0x1680 || C == 0x180E || (C >= 0x2000 && C <= 0x200F) || (C >= 0x2028 && C <= 0x202F) ||
         (C >= 0x205F && C <= 0x206F) || C == 0x3000 || C == 0x3164 || (C >= 0xFE00 && C <= 0xFE0F) || C == 0xFEFF ||
         (C >= 0xFFF9 && C <= 0xFFFB) || (C >= 0xE0000 && C <= 0xE0FFF);
}

}  // namespace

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
      I += static_cast<std::size_t>(std::endian::native == std::endian::little ? std::countr_zero(High)
                                                                               : std::countl_zero(High)) /
           8;
    } else if (P[I] < 0x80) {
      ++I;
      continue;
    }
    // A Chinese character takes three bytes (U+0800 to U+FFFF but the surrogates).
    const unsigned char B = P[I];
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
  return N == 0 ? 0 : C;
}

bool HasPrivateUse(std::string_view Text) {
  for (std::size_t I = 0, N = 0; I < Text.size(); I += N ? N : 1) {
    const char32_t C = DecodeAt(Text, I, N);
    if (C >= 0xE000 && C <= 0xF8FF) return true;
  }
  return false;
}

std::string Hex(unsigned Value, int Digits) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string Out;
  for (int Shift = (Digits - 1) * 4; Shift >= 0; Shift -= 4) Out += kHex[(Value >> Shift) & 15];
  return Out;
}

std::string BadBytes(std::string_view Text, std::size_t At) {
  std::string Out;
  for (std::size_t K = 0; At + K < Text.size() && K < 8; ++K) {
    std::size_t N = 0;
    if (K > 0 && DecodeAt(Text, At + K, N) != 0) break;
    if (K > 0 && N == 1) break;
    if (!Out.empty()) Out += ' ';
    Out += Hex(static_cast<unsigned char>(Text[At + K]), 2);
  }
  return Out;
}

std::string Visible(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size();) {
    std::size_t N = 0;
    const char32_t C = DecodeAt(Text, I, N);
    if (N == 0) {
      Out += "byte 0x" + Hex(static_cast<unsigned char>(Text[I]), 2);
      ++I;
    } else if (Invisible(C)) {
      const bool Quoted = !Out.empty() && Out.back() == '\'' && I + N < Text.size() && Text[I + N] == '\'';
      if (Quoted) Out.pop_back();
      Out += TCnFigures::CodePointName(C);
      I += N + (Quoted ? 1 : 0);
    } else {
      Out.append(Text.substr(I, N));
      I += N;
    }
  }
  return Out;
}

std::string_view Trim(std::string_view Text, std::size_t& Lead) {
  const auto BlankAfter = [Text](std::size_t At) -> std::size_t {
    const std::string_view Rest = Text.substr(At);
    if (Rest.empty()) return 0;
    if (Rest[0] == ' ' || Rest[0] == '\t') return 1;
    return Rest.starts_with("\xC2\xA0") ? 2 : Rest.starts_with("\xE3\x80\x80") ? 3 : 0;
  };
  const auto BlankBefore = [Text](std::size_t End) -> std::size_t {
    const std::string_view Head = Text.substr(0, End);
    if (Head.empty()) return 0;
    if (Head.back() == ' ' || Head.back() == '\t') return 1;
    return Head.ends_with("\xC2\xA0") ? 2 : Head.ends_with("\xE3\x80\x80") ? 3 : 0;
  };
  Lead = 0;
  while (const std::size_t N = BlankAfter(Lead)) Lead += N;
  std::size_t End = Text.size();
  while (End > Lead) {
    const std::size_t N = BlankBefore(End);
    if (N == 0 || End - N < Lead) break;
    End -= N;
  }
  return Text.substr(Lead, End - Lead);
}
