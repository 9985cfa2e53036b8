// Comma text on arbitrary bytes: an unsorted list must hold exactly the items
// that an independent reading of the comma-text rule finds, in order; a sorted
// list that ignores duplicates must hold each of them and nothing else.

#include "FuzzSupport.h"
#include "UCnDigits.h"

#include <vector>

namespace {

bool IsBlank(char C) { return static_cast<unsigned char>(C) >= 1 && static_cast<unsigned char>(C) <= 32; }

/// The items of Text by the comma-text rule, read one byte at a time.
std::vector<std::string> ReadCommaText(std::string_view Text) {
  std::vector<std::string> Items;
  std::size_t P = 0;
  while (P < Text.size() && IsBlank(Text[P])) ++P;
  while (P < Text.size()) {
    std::string Item;
    if (Text[P] == '"') {
      ++P;
      bool Closed = false;
      while (P < Text.size() && !Closed) {
        if (Text[P] == '"' && P + 1 < Text.size() && Text[P + 1] == '"') {
          Item += '"';
          P += 2;
        } else if (Text[P] == '"') {
          Closed = true;
          ++P;
        } else {
          Item += Text[P++];
        }
      }
    } else {
      while (P < Text.size() && !IsBlank(Text[P]) && Text[P] != ',') Item += Text[P++];
    }
    Items.push_back(Item);
    while (P < Text.size() && IsBlank(Text[P])) ++P;
    if (P < Text.size() && Text[P] == ',') {
      ++P;
      if (P == Text.size()) Items.emplace_back();
      while (P < Text.size() && IsBlank(Text[P])) ++P;
    }
  }
  return Items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  fuzz::TInput Input(Data, Size);
  const bool Gbk = Input.Take<std::uint8_t>() & 1;
  const std::string_view Text = Input.TakeRest();
  fuzz::TLocaleScope Locale(Gbk ? fuzz::TLocaleScope::Gbk : fuzz::TLocaleScope::Utf8);
  const std::vector<std::string> Expected = ReadCommaText(Text);

  TStringList Plain;
  Plain.Add("left over from before");
  Plain.SetCommaText(Text);
  FUZZ_CHECK(Plain.Count() == static_cast<int>(Expected.size()), "comma text " + fuzz::Hex(Text) + " gave " +
                                                                     std::to_string(Plain.Count()) + " items, not " +
                                                                     std::to_string(Expected.size()));
  for (int I = 0; I < Plain.Count(); ++I)
    FUZZ_CHECK(Plain.Strings(I) == Expected[static_cast<std::size_t>(I)],
               "comma text " + fuzz::Hex(Text) + " item " + std::to_string(I) + ": " + fuzz::Hex(Plain.Strings(I)));

  TStringList Sorted;
  Sorted.SetSorted(true);
  Sorted.SetCommaText(Text);
  FUZZ_CHECK(Sorted.Count() <= static_cast<int>(Expected.size()), "comma text " + fuzz::Hex(Text));
  for (const std::string& Item : Expected)
    FUZZ_CHECK(Sorted.IndexOf(Item) >= 0, "comma text " + fuzz::Hex(Text) + " lost " + fuzz::Hex(Item));
  for (int I = 0; I < Sorted.Count(); ++I) {
    int At = -1;
    FUZZ_CHECK(Sorted.Find(Sorted.Strings(I), At), "comma text " + fuzz::Hex(Text) + " sorted out of order");
  }
  return 0;
}
