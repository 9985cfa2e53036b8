#include "UCnToolEncoding.h"

#include "TextEncoding.h"
#include "UCnGbkText.h"
#include "UCnToolText.h"

std::optional<TCnValueError> ValueToUtf8(std::string_view Given, bool Utf8Input, std::string& Converted) {
  unsigned Bits = 0;  // no branch a byte: this runs for every value
  for (const char C : Given) Bits |= static_cast<unsigned char>(C);
  if (Bits < 0x80) return std::nullopt;
  if (!Utf8Input) {
    std::optional<TCnValueError> Bad;
    std::size_t Chars = 0;
    ForEachNarrowChar(Given, [&](const TNarrowChar& Char) {
      if (Bad) return;
      if (!Char.Decoded()) {
        Bad = TCnValueError{Chars + 1, "byte " + Hex(static_cast<unsigned char>(Char.Bytes[0]), 2) +
                                           " does not decode in the locale's encoding"};
        return;
      }
      Converted += WideToUtf8(Char.Wide);
      ++Chars;
    });
    return Bad;
  }
  for (std::size_t I = 0; I < Given.size();) {
    std::size_t N = 0;
    DecodeAt(Given, I, N);
    if (N > 0) {
      I += N;
      continue;
    }
    TCnValueError Bad{TCharacters::Count(Given.substr(0, I)) + 1, "bytes " + BadBytes(Given, I) + " are not UTF-8"};
    if (const auto Gbk = GbkToUtf8(Given); Gbk && !HasPrivateUse(*Gbk)) {
      // The reading in full, or its first 40 characters.
      std::size_t Cut = 0;
      for (std::size_t Chars = 0; Cut < Gbk->size() && Chars < 40; ++Chars) {
        std::size_t Length = 0;
        DecodeAt(*Gbk, Cut, Length);
        Cut += Length ? Length : 1;
      }
      Bad.Message += "; as GBK the value reads '" + Gbk->substr(0, Cut) + (Cut < Gbk->size() ? "…" : "") +
                     "': for text in GBK, run under a GBK locale (zh_CN.GBK) with --locale";
    }
    return Bad;
  }
  return std::nullopt;
}

bool EncodingHoldsNumerals() {
  static constexpr std::u16string_view kNumerals =
      u"零壹贰叁肆伍陆柒捌玖两拾佰仟万亿兆负点元圆角分整正年月日时秒一二三四五六七八九十";
  return NarrowToWide(WideToNarrow(kNumerals)) == kNumerals;
}
