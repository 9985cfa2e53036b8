// The codecs on POSIX systems: ICU's converters, and the locale's encoding
// as the C library names it (nl_langinfo of the environment's locale).

#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <unicode/ucnv.h>

#include <cstdlib>
#include <cstring>

#include "TextEncoding.h"
#include "UCnTextCodec.h"

namespace {

class TIcuCodec final : public TCnSystemCodec {
 public:
  TIcuCodec(UConverter* Converter, std::string Name)
      : TCnSystemCodec(std::move(Name)), FConverter(Converter, &ucnv_close) {}

  bool ToUtf8(std::string_view Text, std::string& Out, std::size_t& BadAt) const override {
    if (Text.empty()) return true;
    // Every byte gives at most one UTF-16 unit (four bytes of GB 18030 two).
    std::u16string Wide(Text.size() + 1, u'\0');
    UErrorCode Status = U_ZERO_ERROR;
    ucnv_resetToUnicode(Converter());
    const std::int32_t Length = ucnv_toUChars(Converter(), Wide.data(), static_cast<std::int32_t>(Wide.size()),
                                              Text.data(), static_cast<std::int32_t>(Text.size()), &Status);
    if (U_SUCCESS(Status) && Status != U_STRING_NOT_TERMINATED_WARNING) {
      Wide.resize(static_cast<std::size_t>(Length));
      Out += WideToUtf8(Wide);
      return true;
    }
    // Where it goes wrong: one character at a time up to there.
    ucnv_resetToUnicode(Converter());
    const char* P = Text.data();
    const char* const End = P + Text.size();
    while (P < End) {
      const char* Next = P;
      UErrorCode Step = U_ZERO_ERROR;
      ucnv_getNextUChar(Converter(), &Next, End, &Step);
      if (U_FAILURE(Step) || Next <= P) break;
      P = Next;
    }
    BadAt = static_cast<std::size_t>(P - Text.data());
    return false;
  }

 private:
  UConverter* Converter() const { return FConverter.get(); }

  bool Encode(std::u16string_view Wide, std::string& Out) const override {
    std::string Bytes(Wide.size() * static_cast<std::size_t>(ucnv_getMaxCharSize(Converter())) + 1, '\0');
    UErrorCode Status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(Converter());
    const std::int32_t Length = ucnv_fromUChars(Converter(), Bytes.data(), static_cast<std::int32_t>(Bytes.size()),
                                                Wide.data(), static_cast<std::int32_t>(Wide.size()), &Status);
    if (U_FAILURE(Status) || Status == U_STRING_NOT_TERMINATED_WARNING) return false;
    Out.append(Bytes, 0, static_cast<std::size_t>(Length));
    return true;
  }

  std::unique_ptr<UConverter, decltype(&ucnv_close)> FConverter;
};

/// ICU's converter for Name, stopping at every error both ways; null when ICU has none.
std::unique_ptr<TCnTextCodec> OpenIcu(const char* IcuName, std::string Name) {
  UErrorCode Status = U_ZERO_ERROR;
  UConverter* Converter = ucnv_open(IcuName, &Status);
  if (U_FAILURE(Status) || Converter == nullptr) return nullptr;
  ucnv_setToUCallBack(Converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &Status);
  ucnv_setFromUCallBack(Converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &Status);
  if (U_FAILURE(Status)) {
    ucnv_close(Converter);
    return nullptr;
  }
  return std::make_unique<TIcuCodec>(Converter, std::move(Name));
}

/// The locale the environment names for characters, as setlocale(LC_ALL, "") takes it.
std::string EnvironmentLocale() {
  for (const char* Variable : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* Value = std::getenv(Variable); Value != nullptr && *Value != '\0') return Value;
  return "C";
}

}  // namespace

std::unique_ptr<TCnTextCodec> OpenSystemCodec(TCnEncoding Encoding) {
  switch (Encoding) {
    case TCnEncoding::Gbk:
      return OpenIcu("GBK", "GBK");
    case TCnEncoding::Gb18030:
      return OpenIcu("GB18030", "GB18030");
    case TCnEncoding::Big5:
      return OpenIcu("Big5", "Big5");
    case TCnEncoding::Utf8:
      break;
  }
  return OpenUtf8Codec();
}

std::unique_ptr<TCnTextCodec> TCnTextCodec::OpenLocale(std::string& Problem) {
  // Every category, as setlocale(LC_ALL, "") would set them, but kept to
  // this call: the process's own locale stays as it is.
  const locale_t Locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  if (Locale == static_cast<locale_t>(0)) {
    Problem = "the locale '" + EnvironmentLocale() + "' is not installed (see locale -a)";
    return nullptr;
  }
  const char* Given = nl_langinfo_l(CODESET, Locale);
  const std::string Codeset = Given != nullptr ? Given : "";
  freelocale(Locale);
  // The "C" locale's ASCII holds no numeral: UTF-8 there, as everywhere else in daxie.
  if (Codeset.empty() || strcasecmp(Codeset.c_str(), "UTF-8") == 0 || strcasecmp(Codeset.c_str(), "utf8") == 0 ||
      Codeset == "ANSI_X3.4-1968" || Codeset == "ASCII" || Codeset == "US-ASCII")
    return OpenUtf8Codec();
  // Named in messages as --encoding names it (the C library says BIG5).
  auto Codec = OpenIcu(Codeset.c_str(), strcasecmp(Codeset.c_str(), "BIG5") == 0 ? "Big5" : Codeset);
  if (!Codec) Problem = "the encoding " + Codeset + " of the locale '" + EnvironmentLocale() + "' has no converter";
  return Codec;
}
