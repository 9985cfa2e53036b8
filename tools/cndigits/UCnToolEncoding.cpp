#include "UCnToolEncoding.h"

#include "UCnToolText.h"

namespace {

/// True when Codec holds the numerals of one script, simplified or traditional.
bool HoldsNumerals(const TCnTextCodec& Codec) {
  static constexpr std::string_view kScripts[] = {
      "零壹贰叁肆伍陆柒捌玖两拾佰仟万亿兆负点元圆角分整正年月日时秒一二三四五六七八九十",
      "零壹貳參肆伍陸柒捌玖兩拾佰仟萬億兆京負點元圓角分整正年月日時秒一二三四五六七八九十"};
  std::string Out;
  std::size_t BadAt = 0;
  for (const std::string_view Numerals : kScripts)
    if (Codec.FromUtf8(Numerals, Out, BadAt)) return true;
  return false;
}

/// What Given reads as in another encoding that the batch may be in, as
/// "; as GBK the value reads '壹拾元整': give --encoding gbk"; empty text when
/// it reads as neither GBK nor Big5.
std::string OtherReading(std::string_view Given, std::string_view What) {
  static constexpr std::pair<TCnEncoding, std::string_view> kOthers[] = {{TCnEncoding::Gbk, "gbk"},
                                                                         {TCnEncoding::Big5, "big5"}};
  for (const auto& [Encoding, Option] : kOthers) {
    const auto Codec = TCnTextCodec::Open(Encoding);
    std::string Read;
    std::size_t BadAt = 0;
    if (!Codec || !Codec->ToUtf8(Given, Read, BadAt) || HasPrivateUse(Read)) continue;
    // The reading in full, or its first 40 characters.
    std::size_t Cut = 0;
    for (std::size_t Chars = 0; Cut < Read.size() && Chars < 40; ++Chars) {
      std::size_t Length = 0;
      DecodeAt(Read, Cut, Length);
      Cut += Length ? Length : 1;
    }
    return "; as " + Codec->Name() + " the " + std::string(What) + " reads '" + Read.substr(0, Cut) +
           (Cut < Read.size() ? "…" : "") + "': for text in " + Codec->Name() + ", give --encoding " +
           std::string(Option);
  }
  return {};
}

/// A value on the command line: text in the terminal's encoding, or, when it
/// is not, in the data's (a field that a script takes from a GBK file and
/// hands over as it is). Written in the terminal's.
class TArgumentCodec final : public TCnTextCodec {
 public:
  TArgumentCodec(std::unique_ptr<TCnTextCodec> Terminal, std::unique_ptr<TCnTextCodec> Data)
      : FTerminal(std::move(Terminal)), FData(std::move(Data)) {}
  std::string Name() const override { return FTerminal->Name() + " or " + FData->Name(); }
  bool IsUtf8() const override { return false; }
  std::string_view ByteOrderMark() const override { return FTerminal->ByteOrderMark(); }
  bool ToUtf8(std::string_view Text, std::string& Out, std::size_t& BadAt) const override {
    const std::size_t Kept = Out.size();
    std::size_t Unused = 0;
    if (FTerminal->ToUtf8(Text, Out, BadAt)) return true;
    Out.resize(Kept);
    if (FData->ToUtf8(Text, Out, Unused)) return true;
    Out.resize(Kept);
    return false;
  }
  bool FromUtf8(std::string_view Text, std::string& Out, std::size_t& BadAt) const override {
    return FTerminal->FromUtf8(Text, Out, BadAt);
  }

 private:
  std::unique_ptr<TCnTextCodec> FTerminal, FData;
};

}  // namespace

std::optional<std::string> OpenCnToolEncodings(const TCnToolOptions& Options, TCnToolEncodings& Encodings) {
  std::string Problem;
  const auto Terminal = [&] {
    return Options.Locale ? TCnTextCodec::OpenLocale(Problem) : TCnTextCodec::Open(TCnEncoding::Utf8);
  };
  Encodings.Arguments = Terminal();
  if (!Encodings.Arguments) return Problem;
  if (!HoldsNumerals(*Encodings.Arguments))
    return "the encoding of the locale (" + Encodings.Arguments->Name() +
           ") cannot hold the numerals: use a UTF-8, GBK, GB18030 or Big5 locale, or leave out --locale for UTF-8";
  Encodings.Data = Options.Encoding ? TCnTextCodec::Open(*Options.Encoding) : Terminal();
  if (!Encodings.Data) {
    static constexpr const char* kNames[] = {"UTF-8", "GBK", "GB18030", "Big5"};
    return std::string("this system has no converter for ") + kNames[static_cast<int>(*Options.Encoding)];
  }
  if (Options.Encoding && Encodings.Data->Name() != Encodings.Arguments->Name())
    Encodings.Arguments =
        std::make_unique<TArgumentCodec>(std::move(Encodings.Arguments), TCnTextCodec::Open(*Options.Encoding));
  return std::nullopt;
}

std::optional<TCnValueError> ValueToUtf8(std::string_view Given, const TCnTextCodec& Codec, std::string& Converted,
                                         std::string_view What) {
  std::size_t BadAt = 0;
  if (Codec.IsUtf8()) {
    BadAt = Utf8Prefix(Given);
    if (BadAt == Given.size()) return std::nullopt;
    return TCnValueError{TCharacters::Count(Given.substr(0, BadAt)) + 1,
                         "bytes " + BadBytes(Given, BadAt) + " are not UTF-8" + OtherReading(Given, What)};
  }
  unsigned Bits = 0;  // no branch a byte: this runs for every value
  for (const char C : Given) Bits |= static_cast<unsigned char>(C);
  if (Bits < 0x80 || Codec.ToUtf8(Given, Converted, BadAt)) return std::nullopt;
  // Its place counted in the characters that did decode.
  std::string Before;
  std::size_t Unused = 0;
  Codec.ToUtf8(Given.substr(0, BadAt), Before, Unused);
  Converted.clear();
  return TCnValueError{TCharacters::Count(Before) + 1, "byte " + Hex(static_cast<unsigned char>(Given[BadAt]), 2) +
                                                           " does not decode in " + Codec.Name()};
}

std::optional<TCnValueError> TextFromUtf8(std::string_view Text, const TCnTextCodec& Codec, TCnOutBuffer& Out,
                                          bool ScriptHelps) {
  std::string Encoded;
  std::size_t BadAt = 0;
  if (Codec.FromUtf8(Text, Encoded, BadAt)) {
    Out.Put(Encoded);
    return std::nullopt;
  }
  const std::string_view Char = TCharacters::At(Text, BadAt);
  // Big5 holds the traditional twins of the simplified numerals, but no 〇,
  // which the lower case writes in either script.
  const bool Twin = ScriptHelps && Codec.Name() == "Big5" && Char != "〇";
  return TCnValueError{1, "the text " + std::string(Text) + " has '" + std::string(Char) + "', which " + Codec.Name() +
                              " cannot hold; nothing is written for it" +
                              (Twin ? " (--script traditional writes the characters Big5 holds)" : "")};
}
