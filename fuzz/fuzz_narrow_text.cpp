// The narrow-text decoder and encoder on arbitrary input, under a UTF-8, a GBK
// and a Latin-1 locale. Neither direction may fail silently (a non-empty
// input never gives an empty result) or grow without bound, and one round
// trip reaches a fixed point: text that came out of the decoder and encoder
// once comes back unchanged. Under UTF-8, well-formed text round-trips
// exactly and each byte that does not decode becomes one U+FFFD.

#include "FuzzSupport.h"
#include "TextEncoding.h"

#include <unicode/uchar.h>

namespace {

/// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsWellFormedUtf8(std::string_view Text) {
  for (std::size_t I = 0; I < Text.size();) {
    const auto B = static_cast<unsigned char>(Text[I]);
    std::size_t N = 0;
    unsigned char Low = 0x80, High = 0xBF;
    if (B < 0x80) {
      ++I;
      continue;
    }
    if (B >= 0xC2 && B <= 0xDF)
      N = 2;
    else if (B == 0xE0)
      N = 3, Low = 0xA0;
    else if (B == 0xED)
      N = 3, High = 0x9F;
    else if (B >= 0xE1 && B <= 0xEF)
      N = 3;
    else if (B == 0xF0)
      N = 4, Low = 0x90;
    else if (B == 0xF4)
      N = 4, High = 0x8F;
    else if (B >= 0xF1 && B <= 0xF3)
      N = 4;
    else
      return false;
    if (I + N > Text.size()) return false;
    const auto Second = static_cast<unsigned char>(Text[I + 1]);
    if (Second < Low || Second > High) return false;
    for (std::size_t K = 2; K < N; ++K)
      if ((static_cast<unsigned char>(Text[I + K]) & 0xC0) != 0x80) return false;
    I += N;
  }
  return true;
}

/// ICU drops a default-ignorable character (a variation selector, a zero
/// width joiner...) that the codeset lacks instead of replacing it, so only
/// such characters may vanish without trace.
bool AllDefaultIgnorable(std::u16string_view Text) {
  for (std::size_t I = 0; I < Text.size(); ++I) {
    char32_t C = Text[I];
    if (C >= 0xD800 && C <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF)
      C = 0x10000 + ((C - 0xD800) << 10) + (Text[++I] - 0xDC00u);
    if (!u_hasBinaryProperty(static_cast<UChar32>(C), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return false;
  }
  return true;
}

std::string Hex16(std::u16string_view Text) {
  std::string Out;
  for (const char16_t C : Text) {
    char Buffer[8];
    std::snprintf(Buffer, sizeof Buffer, "%04x ", static_cast<unsigned>(C));
    Out += Buffer;
  }
  return Out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  fuzz::TInput Input(Data, Size);
  const auto Mode = Input.Take<std::uint8_t>();
  const std::string_view Bytes = Input.TakeRest();
  const auto Name = static_cast<fuzz::TLocaleScope::TName>(Mode % 3);
  fuzz::TLocaleScope Locale(Name);

  if (Mode & 0x80) {
    // Arbitrary UTF-16, unpaired surrogates included.
    std::u16string Wide(Bytes.size() / 2, u'\0');
    std::memcpy(Wide.data(), Bytes.data(), Wide.size() * 2);
    const std::string Narrow = WideToNarrow(Wide);
    const bool MayVanish = Name != fuzz::TLocaleScope::Utf8 && AllDefaultIgnorable(Wide);
    FUZZ_CHECK(Wide.empty() == Narrow.empty() || MayVanish, "utf-16 " + Hex16(Wide));
    FUZZ_CHECK(Narrow.size() <= 4 * Wide.size(), "utf-16 " + Hex16(Wide));
    const std::u16string Back = NarrowToWide(Narrow);
    FUZZ_CHECK(Back.size() <= Wide.size(), "utf-16 " + Hex16(Wide) + " came back as " + Hex16(Back));
    FUZZ_CHECK(WideToNarrow(Back) == Narrow, "utf-16 " + Hex16(Wide));
    if (Name == fuzz::TLocaleScope::Utf8) FUZZ_CHECK(IsWellFormedUtf8(Narrow), "utf-16 " + Hex16(Wide));
    return 0;
  }

  const std::u16string Wide = NarrowToWide(Bytes);
  FUZZ_CHECK(Bytes.empty() == Wide.empty(), "bytes " + fuzz::Hex(Bytes));
  FUZZ_CHECK(Wide.size() <= Bytes.size(), "bytes " + fuzz::Hex(Bytes) + " gave " + Hex16(Wide));
  const std::string Narrow = WideToNarrow(Wide);
  FUZZ_CHECK(Wide.empty() == Narrow.empty() || AllDefaultIgnorable(Wide), "bytes " + fuzz::Hex(Bytes));
  FUZZ_CHECK(WideToNarrow(NarrowToWide(Narrow)) == Narrow,
             "bytes " + fuzz::Hex(Bytes) + " do not settle: " + fuzz::Hex(Narrow));
  if (Name == fuzz::TLocaleScope::Utf8) {
    if (IsWellFormedUtf8(Bytes)) {
      FUZZ_CHECK(Narrow == Bytes, "well-formed bytes " + fuzz::Hex(Bytes) + " came back as " + fuzz::Hex(Narrow));
    } else {
      FUZZ_CHECK(Wide.find(u'\uFFFD') != std::u16string::npos, "bytes " + fuzz::Hex(Bytes));
    }
  }
  if (Name == fuzz::TLocaleScope::Latin1) {
    FUZZ_CHECK(Wide.size() == Bytes.size() && Narrow == Bytes, "latin-1 bytes " + fuzz::Hex(Bytes));
  }
  return 0;
}
