// DigitsToCnUpper on arbitrary bytes, under a UTF-8 or a GBK locale: the
// result is empty exactly when a byte is neither a digit nor '.', and
// otherwise holds one numeral (or 点) for each byte, in order. The UTF-8 form
// gives the same numerals in UTF-8 under either locale.

#include "FuzzSupport.h"
#include "TextEncoding.h"
#include "UCnDigits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  fuzz::TInput Input(Data, Size);
  const bool Gbk = Input.Take<std::uint8_t>() & 1;
  const std::string_view Text = Input.TakeRest();

  fuzz::TLocaleScope Locale(Gbk ? fuzz::TLocaleScope::Gbk : fuzz::TLocaleScope::Utf8);
  const std::string Spelled = TCnDigits::DigitsToCnUpper(Text);
  const std::string Utf8 = TCnDigits::DigitsToCnUpperUtf8(Text);

  std::u16string Expected;
  bool Spellable = true;
  for (const char C : Text) {
    if (C >= '0' && C <= '9') {
      Expected += u"零壹贰叁肆伍陆柒捌玖"[C - '0'];
    } else if (C == '.') {
      Expected += u'点';
    } else {
      Spellable = false;
      break;
    }
  }
  if (!Spellable) {
    FUZZ_CHECK(Spelled.empty(), "input " + fuzz::Hex(Text) + " gave " + fuzz::Hex(Spelled));
    FUZZ_CHECK(Utf8.empty(), "input " + fuzz::Hex(Text) + " gave UTF-8 " + fuzz::Hex(Utf8));
    return 0;
  }
  FUZZ_CHECK(NarrowToWide(Spelled) == Expected, "input " + fuzz::Hex(Text) + " gave " + fuzz::Hex(Spelled));
  FUZZ_CHECK(Spelled.size() == (Gbk ? 2 : 3) * Text.size(), "input " + fuzz::Hex(Text));
  FUZZ_CHECK(Utf8.size() == 3 * Text.size() && (Gbk || Utf8 == Spelled),
             "input " + fuzz::Hex(Text) + " gave UTF-8 " + fuzz::Hex(Utf8));
  return 0;
}
