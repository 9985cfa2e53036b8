#pragma once
// Narrow text <-> UTF-16, in the multi-byte encoding of the calling thread's
// locale. Every text that crosses the converter's boundary (arguments,
// results, control and clipboard texts) is narrow text of this kind.
//
// POSIX: the codeset of the thread's locale (uselocale), converted with ICU;
// UTF-8 under the usual UTF-8 locales and also under the "C"/POSIX locale,
// which ASCII could not serve. Windows: the thread's ANSI code page (936 on
// Chinese-language systems, two bytes for every numeral character).

#include <string>
#include <string_view>

/// UTF-16 -> narrow text. A character the encoding lacks becomes that
/// conversion's replacement character; an unpaired surrogate likewise.
std::string WideToNarrow(std::u16string_view Text);

/// Narrow text -> UTF-16. Bytes that do not decode become U+FFFD.
std::u16string NarrowToWide(std::string_view Text);

/// True when the calling thread's narrow encoding is UTF-8.
bool NarrowIsUtf8();
