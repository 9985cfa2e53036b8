// The key table's keys (data/picker_keys.tsv) typed by the shared rules alone:
// what every front end's pickers are checked against.
#pragma once

#include <cstddef>
#include <string_view>

#include "UPickerTyping.h"

// Types Keys into Value: <Right> and <Left> move between the parts, <Up>
// and <Down> step the part, <PageUp>, <PageDown>, <Home> and <End> do
// nothing, <BackSpace> takes back a digit, <Tab> takes the focus to the next control
// (the digits typed so far are forgotten) and <Shift+Tab> brings it back, a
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
    } else if (Keys.compare(I, 4, u"<Up>") == 0 || Keys.compare(I, 6, u"<Down>") == 0) {
      const bool Up = Keys[I + 1] == u'U';
      if (Typing.Step(Up ? 1 : -1, Value)) ++Changes;
      I += Up ? 3 : 5;
    } else if (Keys.compare(I, 8, u"<PageUp>") == 0 || Keys.compare(I, 10, u"<PageDown>") == 0 ||
               Keys.compare(I, 6, u"<Home>") == 0 || Keys.compare(I, 5, u"<End>") == 0) {
      I = Keys.find(u'>', I);  // keys that do nothing in a picker
    } else if (Keys.compare(I, 11, u"<BackSpace>") == 0) {
      if (Typing.Backspace(Value)) ++Changes;
      I += 10;
    } else if (Keys.compare(I, 5, u"<Tab>") == 0) {
      Typing.Forget();  // the picker's focus lost
      I += 4;
    } else if (Keys.compare(I, 11, u"<Shift+Tab>") == 0) {
      I += 10;  // and back: the part selected before
    } else if (Typing.IsSeparator(Keys[I])) {
      Typing.Next();
    } else if (Typing.Digit(Keys[I], Value)) {
      ++Changes;
    }
  }
  return Changes;
}
