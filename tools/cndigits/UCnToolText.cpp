#include "UCnToolText.h"

#include "UCnFigures.h"
#include "Utf8Char.h"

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
