// The key table's keys (data/picker_keys.tsv) typed by the shared rules alone:
// what every front end's pickers are checked against.
#pragma once

#include <cstddef>
#include <string_view>

#include "UPickerTyping.h"

// Types Keys into Value: <Right> and <Left> move between the parts, a
// separator moves on to the next part, any other character is typed. Returns
// how many of the keys changed the value.
inline std::size_t TypeByTheRules(TPickerTyping& Typing, std::u16string_view Keys, TPickerFields& Value) {
  std::size_t Changes = 0;
  for (std::size_t I = 0; I < Keys.size(); ++I) {
    if (Keys.compare(I, 7, u"<Right>") == 0) {
      Typing.Next();
      I += 6;
    } else if (Keys.compare(I, 6, u"<Left>") == 0) {
      Typing.Previous();
      I += 5;
    } else if (Typing.IsSeparator(Keys[I])) {
      Typing.Next();
    } else if (Typing.Digit(Keys[I], Value)) {
      ++Changes;
    }
  }
  return Changes;
}
