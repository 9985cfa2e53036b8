// Form text on arbitrary bytes, read into a converter component: the reader
// either refuses the text with an error or takes it, and what it took, written
// out again, reads back into a fresh component as the same component (same
// amount and spelling, the same alias entries, the same DefaultAlias) and
// writes out as the same text.

#include "FuzzSupport.h"
#include "UCnDigits.h"

#include <exception>
#include <vector>

namespace {

std::vector<std::string> Entries(const TStrings& List) {
  std::vector<std::string> Out;
  for (int I = 0; I < List.Count(); ++I) Out.push_back(List.Strings(I));
  return Out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  fuzz::TInput Input(Data, Size);
  const bool Gbk = Input.Take<std::uint8_t>() & 1;
  const std::string_view Text = Input.TakeRest();
  fuzz::TLocaleScope Locale(Gbk ? fuzz::TLocaleScope::Gbk : fuzz::TLocaleScope::Utf8);

  TCnDigits Read;
  try {
    ReadComponentText(Text, Read);
  } catch (const std::exception&) {
    return 0;  // refused, as malformed text must be
  }
  const std::string Written = WriteComponentText(Read);
  TCnDigits Again;
  try {
    ReadComponentText(Written, Again);
  } catch (const std::exception& E) {
    FUZZ_CHECK(false, "form text " + fuzz::Hex(Text) + " was taken, but its rewrite was refused: " + E.what() + "\n" +
                          Written);
  }
  const std::string What = "form text " + fuzz::Hex(Text) + " written as\n" + Written;
  FUZZ_CHECK(Again.Name() == Read.Name(), What);
  FUZZ_CHECK(Again.CurrencyValue() == Read.CurrencyValue(), What);
  FUZZ_CHECK(Again.CnUpperDigits() == Read.CnUpperDigits(), What);
  FUZZ_CHECK(Again.DefaultAlias() == Read.DefaultAlias(), What);
  FUZZ_CHECK(Entries(*Again.Alias()) == Entries(*Read.Alias()), What);
  FUZZ_CHECK(WriteComponentText(Again) == Written, What);
  return 0;
}
