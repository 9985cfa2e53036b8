#pragma once
// A one-line EDIT of the windows takes a pasted text as one line, as the Qt
// window's entries and the browser's one-line fields do. Left to itself, an
// EDIT without ES_MULTILINE keeps only the clipboard's first line, so that
// "12", a line break, "34" would read as 12: a block of two cells would become
// an amount no one pasted. Here the line breaks at either end go and a break
// inside becomes a blank (OneLine), and the amount then does not read.

#include <windows.h>

/// Subclasses Entry (a one-line EDIT) so that every paste into it (Ctrl+V,
/// Shift+Insert, the context menu: WM_PASTE) replaces its selection with the
/// clipboard's text made one line with the entry's text around it (PastedLine),
/// undoably; a text without line breaks is pasted as the EDIT pastes it.
void PasteAsOneLine(HWND Entry);
