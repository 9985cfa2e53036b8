#include "UOneLine.h"

#include <algorithm>

namespace {

bool IsBreak(char16_t C) { return C == u'\r' || C == u'\n'; }

}  // namespace

bool HasLineBreak(std::u16string_view Text) { return std::any_of(Text.begin(), Text.end(), IsBreak); }

TOneLine OneLine(std::u16string_view Text, std::size_t Cursor) {
  TOneLine Line;
  Line.Text.reserve(Text.size());
  Line.Cursor = std::u16string::npos;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (I == Cursor) Line.Cursor = Line.Text.size();
    if (!IsBreak(Text[I]))
      Line.Text += Text[I];
    else if (!Line.Text.empty() && I + 1 < Text.size() && !IsBreak(Text[I + 1]))
      Line.Text += u' ';  // the last break of a run between two lines
  }
  if (Line.Cursor == std::u16string::npos) Line.Cursor = Line.Text.size();
  return Line;
}

std::u16string PastedLine(std::u16string_view Before, std::u16string_view Pasted, std::u16string_view After) {
  if (HasLineBreak(Before) || HasLineBreak(After)) return OneLine(Pasted, Pasted.size()).Text;  // no entry holds one
  std::u16string Whole(Before);
  Whole.append(Pasted).append(After);
  const TOneLine Line = OneLine(Whole, Before.size() + Pasted.size());
  // Before comes first in the line as it stands, and After follows the cursor.
  return Line.Text.substr(Before.size(), Line.Cursor - Before.size());
}
