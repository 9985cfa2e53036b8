#pragma once
// The narrow encoding of the window's own thread. The converter's texts cross
// into the window, and the window's texts onto the clipboard, as narrow text
// in the encoding of the calling thread's locale. Under a locale whose
// encoding cannot hold the numerals (Latin-1, ASCII) every numeral would come
// out as the conversion's substitution character: the window then moves its
// own thread to an encoding that holds them, and leaves every other thread,
// and every other part of the locale, as it was.

/// True when the calling thread's narrow encoding holds every character of
/// the converter's tables and of the second time style.
bool NarrowTextHoldsNumerals();

/// Makes the calling thread's narrow text hold the numerals, when it does not
/// already: UTF-8 for character handling (LC_CTYPE) on POSIX systems, the
/// Chinese (PRC) code page 936 on Windows. Returns whether it now holds them.
bool UseNumeralEncoding();
