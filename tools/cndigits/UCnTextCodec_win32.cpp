// The codecs on Windows: the system's code pages 936 (GBK), 54936 (GB 18030)
// and 950 (Big5), and the ANSI code page for the locale's encoding (UTF-8,
// 65001, for this program, which its manifest asks for).

#include <windows.h>

#include "TextEncoding.h"
#include "UCnTextCodec.h"

namespace {

class TCodePageCodec final : public TCnSystemCodec {
 public:
  TCodePageCodec(UINT CodePage, std::string Name) : TCnSystemCodec(std::move(Name)), FCodePage(CodePage) {}

  bool ToUtf8(std::string_view Text, std::string& Out, std::size_t& BadAt) const override {
    if (Text.empty()) return true;
    std::u16string Wide;
    if (Decode(Text, Wide)) {
      Out += WideToUtf8(Wide);
      return true;
    }
    // Where it goes wrong: one character at a time up to there.
    std::size_t I = 0;
    while (I < Text.size()) {
      const std::size_t N = CharLength(Text.substr(I));
      if (I + N > Text.size() || !Decode(Text.substr(I, N), Wide)) break;
      I += N;
    }
    BadAt = I;
    return false;
  }

 private:
  /// The length of the character at the front of Text as the code page's lead bytes tell it.
  std::size_t CharLength(std::string_view Text) const {
    const auto Byte = [&](std::size_t K) { return K < Text.size() ? static_cast<unsigned char>(Text[K]) : 0; };
    if (Byte(0) < 0x81 || Byte(0) == 0xFF) return 1;
    if (FCodePage == 54936 && Byte(1) >= 0x30 && Byte(1) <= 0x39) return 4;
    return 2;
  }

  bool Decode(std::string_view Text, std::u16string& Wide) const {
    const int Size = static_cast<int>(Text.size());
    const int Length = MultiByteToWideChar(FCodePage, MB_ERR_INVALID_CHARS, Text.data(), Size, nullptr, 0);
    if (Length <= 0) return false;
    Wide.assign(static_cast<std::size_t>(Length), u'\0');
    return MultiByteToWideChar(FCodePage, MB_ERR_INVALID_CHARS, Text.data(), Size,
                               reinterpret_cast<wchar_t*>(Wide.data()), Length) == Length;
  }

  bool Encode(std::u16string_view Wide, std::string& Out) const override {
    // GB 18030 holds every character; the others must not put a look-alike
    // (best fit) or a default character in place of one they lack.
    const bool Whole = FCodePage == 54936;
    const DWORD Flags = Whole ? 0 : WC_NO_BEST_FIT_CHARS;
    const auto* Units = reinterpret_cast<const wchar_t*>(Wide.data());
    const int Size = static_cast<int>(Wide.size());
    BOOL UsedDefault = FALSE;
    const int Length =
        WideCharToMultiByte(FCodePage, Flags, Units, Size, nullptr, 0, nullptr, Whole ? nullptr : &UsedDefault);
    if (Length <= 0 || UsedDefault) return false;
    std::string Bytes(static_cast<std::size_t>(Length), '\0');
    WideCharToMultiByte(FCodePage, Flags, Units, Size, Bytes.data(), Length, nullptr, Whole ? nullptr : &UsedDefault);
    if (UsedDefault) return false;
    Out += Bytes;
    return true;
  }

  UINT FCodePage;
};

std::unique_ptr<TCnTextCodec> OpenCodePage(UINT CodePage) {
  if (!IsValidCodePage(CodePage)) return nullptr;
  const char* Name = CodePage == 936 ? "GBK" : CodePage == 54936 ? "GB18030" : CodePage == 950 ? "Big5" : nullptr;
  return std::make_unique<TCodePageCodec>(CodePage, Name ? Name : "code page " + std::to_string(CodePage));
}

}  // namespace

std::unique_ptr<TCnTextCodec> OpenSystemCodec(TCnEncoding Encoding) {
  switch (Encoding) {
    case TCnEncoding::Gbk:
      return OpenCodePage(936);
    case TCnEncoding::Gb18030:
      return OpenCodePage(54936);
    case TCnEncoding::Big5:
      return OpenCodePage(950);
    case TCnEncoding::Utf8:
      break;
  }
  return OpenUtf8Codec();
}

std::unique_ptr<TCnTextCodec> TCnTextCodec::OpenLocale(std::string&) {
  const UINT CodePage = GetACP();
  if (CodePage == CP_UTF8) return OpenUtf8Codec();
  auto Codec = OpenCodePage(CodePage);
  return Codec ? std::move(Codec) : OpenUtf8Codec();
}
