// An arbitrary alias list (comma text) and an arbitrary text through SetAlias,
// ApplyAlias and SetDefaultAlias, under a UTF-8 or a GBK locale:
//
// - with an empty list ApplyAlias gives the text back unchanged;
// - a byte that does not decode (0xFF in UTF-8) splits the rewrite cleanly:
//   the text on each side is rewritten as it would be alone, and the byte
//   passes through;
// - DefaultAlias true gives every table character an entry, adds at most 28
//   and, written again, adds nothing; false then leaves no blank entry and no
//   entry ending in "=", and written again removes nothing;
// - the list written to Alias stays the caller's and unchanged.

#include "FuzzSupport.h"
#include "TextEncoding.h"
#include "UCnDigits.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<std::string> Entries(const TStrings& List) {
  std::vector<std::string> Out;
  for (int I = 0; I < List.Count(); ++I) Out.push_back(List.Strings(I));
  return Out;
}

std::string ShowCase(std::string_view Comma, std::string_view Text) {
  return "alias " + fuzz::Hex(Comma) + " text " + fuzz::Hex(Text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  fuzz::TInput Input(Data, Size);
  const auto Options = Input.Take<std::uint8_t>();
  const std::string_view Comma = Input.TakeUntil('\n');
  const std::string_view Text = Input.TakeRest();
  fuzz::TLocaleScope Locale(Options & 1 ? fuzz::TLocaleScope::Gbk : fuzz::TLocaleScope::Utf8);
  const std::string Case = ShowCase(Comma, Text);

  TCnDigits Converter;
  FUZZ_CHECK(Converter.ApplyAlias(Text) == Text, Case);

  TStringList Given;
  Given.SetCommaText(Comma);
  const std::vector<std::string> GivenBefore = Entries(Given);
  Converter.SetAlias(&Given);
  FUZZ_CHECK(Entries(Given) == GivenBefore, Case);
  for (const std::string& Entry : GivenBefore)
    FUZZ_CHECK(Converter.Alias()->IndexOf(Entry) >= 0, Case + ": lost " + fuzz::Hex(Entry));

  // 0xFF is never part of a UTF-8 character. (Under GBK every byte can be:
  // code page 936 gives 0xFF a private-use character of its own.)
  const std::size_t Cut = Text.empty() ? 0 : static_cast<std::size_t>(Options >> 1) % (Text.size() + 1);
  const std::string Joined = std::string(Text.substr(0, Cut)) + "\xFF" + std::string(Text.substr(Cut));
  if (!(Options & 1))
    FUZZ_CHECK(Converter.ApplyAlias(Joined) ==
                   Converter.ApplyAlias(Text.substr(0, Cut)) + "\xFF" + Converter.ApplyAlias(Text.substr(Cut)),
               Case + " cut at " + std::to_string(Cut));

  const int Before = Converter.Alias()->Count();
  Converter.SetDefaultAlias(true);
  const int WithPlaceholders = Converter.Alias()->Count();
  FUZZ_CHECK(WithPlaceholders >= Before && WithPlaceholders <= Before + 28, Case);
  for (const std::u16string_view Table : {CnDigitChars, CnUnitChars, CnMoneyChars, CnDateTimeChars})
    for (const char16_t C : Table)
      FUZZ_CHECK(Converter.Alias()->IndexOfName(std::u16string_view(&C, 1)) >= 0,
                 Case + ": a table character has no entry");
  const std::vector<std::string> Full = Entries(*Converter.Alias());
  Converter.SetDefaultAlias(true);
  FUZZ_CHECK(Entries(*Converter.Alias()) == Full, Case + ": DefaultAlias true twice");
  Converter.ApplyAlias(Joined);

  Converter.SetDefaultAlias(false);
  const std::vector<std::string> Stripped = Entries(*Converter.Alias());
  for (const std::string& Entry : Stripped) {
    const bool Blank =
        std::all_of(Entry.begin(), Entry.end(), [](char B) { return static_cast<unsigned char>(B) <= 32; });
    FUZZ_CHECK(!Blank && Entry.back() != '=', Case + ": left " + fuzz::Hex(Entry));
  }
  Converter.SetDefaultAlias(false);
  FUZZ_CHECK(Entries(*Converter.Alias()) == Stripped, Case + ": DefaultAlias false twice");
  Converter.ApplyAlias(Joined);
  return 0;
}
