/*
 * Checks and converts text between UTF-8 and the other encodings, and picks the codec for an
 * encoding. The UTF-8 codec only validates on the way in and copies on the way out; a system codec
 * supplies Encode, and the shared FromUtf8 here finds the offending character when Encode refuses
 * a text.
 */
#include "UCnTextCodec.h"

#include "TextEncoding.h"
#include "Utf8Char.h"

namespace {

class TUtf8Codec final : public TCnTextCodec {
 public:
  std::string Name() const override { return "UTF-8"; }
  bool IsUtf8() const override { return true; }
  std::string_view ByteOrderMark() const override { return "\xEF\xBB\xBF"; }
  bool ToUtf8(std::string_view Text, std::string& Out, std::size_t& BadAt) const override {
    const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
    for (std::size_t I = 0; I < Text.size();) {
      char32_t C = 0;
      const std::size_t N = P[I] < 0x80 ? 1 : DecodeUtf8Char(P + I, Text.size() - I, C);
      if (N == 0) return BadAt = I, false;
      I += N;
    }
    Out.append(Text);
    return true;
  }
  bool FromUtf8(std::string_view Text, std::string& Out, std::size_t&) const override {
    Out.append(Text);
    return true;
  }
};

}  // namespace

bool TCnSystemCodec::FromUtf8(std::string_view Text, std::string& Out, std::size_t& BadAt) const {
  // An empty text has to succeed here, since an Encode may take a length of 0 as failure.
  if (Text.empty()) return true;
  if (Encode(Utf8ToWide(Text), Out)) return true;
  // Where it goes wrong: the first character that does not encode alone.
  const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
  std::string Scratch;
  for (std::size_t I = 0; I < Text.size();) {
    char32_t C = 0;
    const std::size_t N = DecodeUtf8Char(P + I, Text.size() - I, C);
    char16_t Units[2];
    // A character beyond U+FFFF takes both Units, and they must be encoded together.
    if (N == 0 || !Encode({Units, PutUtf16(C, Units)}, Scratch)) return BadAt = I, false;
    I += N;
  }
  // Reached when each character encodes alone though the whole text did not; no offset can be
  // singled out.
  BadAt = 0;
  return false;
}

std::unique_ptr<TCnTextCodec> OpenUtf8Codec() { return std::make_unique<TUtf8Codec>(); }

std::unique_ptr<TCnTextCodec> TCnTextCodec::Open(TCnEncoding Encoding) {
  // UTF-8 is not asked of OpenSystemCodec, which in WebAssembly gives null for every encoding.
  return Encoding == TCnEncoding::Utf8 ? OpenUtf8Codec() : OpenSystemCodec(Encoding);
}

std::optional<TCnEncoding> CnEncodingNamed(std::string_view Name) {
  std::string Lower;
  for (const char C : Name) Lower += C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
  if (Lower == "utf-8" || Lower == "utf8") return TCnEncoding::Utf8;
  if (Lower == "gbk" || Lower == "cp936") return TCnEncoding::Gbk;
  if (Lower == "gb18030") return TCnEncoding::Gb18030;
  if (Lower == "big5" || Lower == "cp950") return TCnEncoding::Big5;
  return std::nullopt;
}
