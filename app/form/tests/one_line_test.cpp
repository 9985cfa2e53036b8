// A pasted text made one line, as both windows' entries take it: each row a
// text with its cursor (the "|") and the line it leaves, with the cursor after
// the same characters.
#include "UOneLine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct TRow {
  std::u16string_view Text, Line;  // "|" marks the cursor
};

constexpr TRow kRows[] = {
    {u"1234.56|", u"1234.56|"},  // no break: the text as it is
    {u"|", u"|"},
    {u"1,234.56\r\n|", u"1,234.56|"},   // a spreadsheet cell, CR LF
    {u"1,234.56\n|", u"1,234.56|"},     // LF
    {u"1,234.56\r|", u"1,234.56|"},     // CR
    {u"\r\n1234|", u"1234|"},           // a break in front
    {u"\r\n\n\r|", u"|"},               // nothing but breaks
    {u"12\r\n34|", u"12 34|"},          // two lines never run together
    {u"12\r\n\r\n34\r\n|", u"12 34|"},  // a run of breaks is one blank
    {u"12\n34\n56|", u"12 34 56|"},
    {u"壹仟元\r\n|伍角", u"壹仟元 |伍角"},  // the cursor stays after what was pasted
    {u"壹仟元整\n|\n", u"壹仟元整|"},
    {u"|12\r\n34", u"|12 34"},
    {u"12\r\n|34", u"12 |34"},
};

// Text without its "|", and where the "|" stood.
TOneLine Marked(std::u16string_view Text) {
  const std::size_t Cursor = Text.find(u'|');
  std::u16string Plain(Text);
  Plain.erase(Cursor, 1);
  return {Plain, Cursor};
}

std::string Shown(std::u16string_view Text) {  // for a failure message: the breaks as \r and \n
  std::string Out;
  for (const char16_t C : Text)
    Out += C == u'\r' ? std::string("\\r") : C == u'\n' ? std::string("\\n") : C < 0x80 ? std::string(1, char(C)) : "?";
  return Out;
}

}  // namespace

TEST(OneLine, everyRow_leavesOneLineAndKeepsTheCursor) {
  for (const TRow& Row : kRows) {
    const TOneLine Pasted = Marked(Row.Text), Expected = Marked(Row.Line);
    const TOneLine Line = OneLine(Pasted.Text, Pasted.Cursor);
    EXPECT_TRUE(Line.Text == Expected.Text) << Shown(Row.Text) << " -> " << Shown(Line.Text);
    EXPECT_EQ(Line.Cursor, Expected.Cursor) << Shown(Row.Text);
    EXPECT_EQ(HasLineBreak(Pasted.Text), Pasted.Text != Expected.Text) << Shown(Row.Text);
    EXPECT_FALSE(HasLineBreak(Line.Text)) << Shown(Row.Text);
  }
}

TEST(OneLine, aCursorPastTheEnd_isTheLinesEnd) {
  EXPECT_EQ(OneLine(u"12\r\n", 99).Cursor, 2u);
  EXPECT_EQ(OneLine(u"", 5).Cursor, 0u);
}

// A paste into an entry that holds text already, as the Win32 entries take
// it: the selection's place gets what makes the whole one line, no more.
TEST(OneLine, aPasteBetweenTextMakesTheWholeOneLine) {
  const struct {
    std::u16string_view Before, Pasted, After, Put;
  } Pastes[] = {
      {u"", u"1,234.56\r\n", u"", u"1,234.56"},
      {u"", u"\r\n12\r\n34\r\n", u"", u"12 34"},
      {u"12", u"\r\n", u"", u""},
      {u"", u"\r\n", u"34", u""},
      {u"12", u"\r\n", u"34", u" "},      // never 1234
      {u"12", u"34\r\n", u"56", u"34 "},  // never 123456
      {u"12", u"\n\n34", u"", u" 34"},
      {u"壹仟元", u"\r\n伍角", u"", u" 伍角"},
      {u"1", u"23", u"4", u"23"},  // one line: as it is
  };
  for (const auto& Paste : Pastes) {
    const std::u16string Put = PastedLine(Paste.Before, Paste.Pasted, Paste.After);
    EXPECT_TRUE(Put == Paste.Put) << Shown(Paste.Pasted) << " -> " << Shown(Put);
    std::u16string Whole(Paste.Before), Held(Paste.Before);
    Whole.append(Paste.Pasted).append(Paste.After);
    Held.append(Put).append(Paste.After);
    EXPECT_TRUE(Held == OneLine(Whole, 0).Text) << Shown(Whole);  // as the Qt entries make it
  }
}
