#pragma once
// The encodings of the tool's input and output, to and from UTF-8, strictly
// both ways: bytes that do not decode and characters that the encoding cannot
// hold are errors, never replaced. UTF-8 itself, GBK (code page 936),
// GB 18030 (54936) and Big5 (950); ICU's converters on POSIX systems, the
// system's code pages on Windows; WebAssembly has UTF-8 only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// The encodings --encoding names.
enum class TCnEncoding { Utf8, Gbk, Gb18030, Big5 };

class TCnTextCodec {
 public:
  virtual ~TCnTextCodec() = default;

  /// The codec of Encoding; null when this build has none for it.
  static std::unique_ptr<TCnTextCodec> Open(TCnEncoding Encoding);
  /// The codec of the encoding of the user's locale as the environment gives
  /// it (LC_ALL, LC_CTYPE, LANG), without changing the process's locale; the
  /// system's code page on Windows. Null, with Problem said, when that locale
  /// is not installed or its encoding has no converter.
  static std::unique_ptr<TCnTextCodec> OpenLocale(std::string& Problem);

  /// The encoding's name in messages: "UTF-8", "GBK", "GB18030", "Big5".
  virtual std::string Name() const = 0;
  /// True for UTF-8, whose text needs no conversion.
  virtual bool IsUtf8() const = 0;
  /// The bytes of U+FEFF in this encoding when a file may begin with them as its mark (UTF-8, GB 18030); else empty.
  virtual std::string_view ByteOrderMark() const = 0;
  /// Text in this encoding as UTF-8, appended to Out; false when some bytes
  /// do not decode, BadAt then the offset of the first of them.
  virtual bool ToUtf8(std::string_view Text, std::string& Out, std::size_t& BadAt) const = 0;
  /// UTF-8 Text (well formed) in this encoding, appended to Out; false when
  /// the encoding cannot hold some character, BadAt then its offset in Text.
  virtual bool FromUtf8(std::string_view Text, std::string& Out, std::size_t& BadAt) const = 0;
};

/// What the system's codecs of the Chinese encodings share (UCnTextCodec_icu.cpp,
/// _win32.cpp): the name, GB 18030's mark, and finding the character that the
/// encoding cannot hold once Encode has refused a whole text.
class TCnSystemCodec : public TCnTextCodec {
 public:
  explicit TCnSystemCodec(std::string Name) : FName(std::move(Name)) {}

  std::string Name() const override { return FName; }
  bool IsUtf8() const override { return false; }
  std::string_view ByteOrderMark() const override { return FName == "GB18030" ? "\x84\x31\x95\x33" : ""; }
  bool FromUtf8(std::string_view Text, std::string& Out, std::size_t& BadAt) const override;

 protected:
  /// UTF-16 Wide in this encoding, appended to Out; false, with Out as it was, when some character does not fit.
  virtual bool Encode(std::u16string_view Wide, std::string& Out) const = 0;

 private:
  std::string FName;
};

/// The encoding that --encoding NAME names (utf-8, gbk, gb18030, big5, in any case); nothing for another name.
std::optional<TCnEncoding> CnEncodingNamed(std::string_view Name);

/// For the system's files (UCnTextCodec_icu.cpp, _win32.cpp, _wasm.cpp):
/// the codec of an encoding other than UTF-8, null when the system has none;
/// and the UTF-8 codec, which every build has.
std::unique_ptr<TCnTextCodec> OpenSystemCodec(TCnEncoding Encoding);
std::unique_ptr<TCnTextCodec> OpenUtf8Codec();
