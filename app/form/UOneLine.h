#pragma once
// One line out of a pasted text, as a one-line entry of the windows holds it
// and as the browser's one-line field does: a cell copied from a spreadsheet
// brings its line break along (CR LF), and a block of cells brings several.
// Both front ends' entries take what is pasted through it, so that two pasted
// lines never run together into one amount. UTF-16 in and out.

#include <cstddef>
#include <string>
#include <string_view>

/// A text made one line, and a place in it.
struct TOneLine {
  std::u16string Text;
  std::size_t Cursor = 0;
};

/// True when Text holds a line break (CR or LF).
bool HasLineBreak(std::u16string_view Text);

/// Text as one line: line breaks at either end go, and a run of them inside
/// becomes one blank. Cursor, a place in Text (past its end: its end), comes
/// back as the place after the same characters in the line.
TOneLine OneLine(std::u16string_view Text, std::size_t Cursor);

/// What Pasted puts in place of an entry's selection, between Before and After
/// (the entry's text on either side, one line each): so made that the entry
/// then holds OneLine of the whole. A break next to Before's or After's text
/// is a blank there too; at the entry's either end it goes.
std::u16string PastedLine(std::u16string_view Before, std::u16string_view Pasted, std::u16string_view After);
