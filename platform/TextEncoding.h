#pragma once
// Narrow text <-> UTF-16, in the multi-byte encoding of the calling thread's
// locale. Every text that crosses the converter's boundary (arguments,
// results, control and clipboard texts) is narrow text of this kind.
//
// POSIX: the codeset of the thread's locale (uselocale), converted with ICU;
// UTF-8 under the usual UTF-8 locales and also under the "C"/POSIX locale,
// which ASCII could not serve. Windows: the thread's ANSI code page (936 on
// Chinese-language systems, two bytes for every numeral character).

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

/// The narrow encoding of a thread, looked up once (ThreadNarrowEncoding)
/// for a caller that converts many texts (WideToNarrow's second form).
struct TNarrowEncoding {
  bool Utf8 = true;           ///< UTF-8: the text needs no conversion from UTF-8
  std::uintptr_t Handle = 0;  ///< the system's own: an ICU converter (POSIX), a code page (Windows)
};

/// The encoding of the calling thread's locale, as of now.
TNarrowEncoding ThreadNarrowEncoding();

/// UTF-16 -> narrow text. A character the encoding lacks becomes that
/// conversion's replacement character; an unpaired surrogate likewise.
std::string WideToNarrow(std::u16string_view Text);
/// The same, in an encoding looked up before on this thread.
std::string WideToNarrow(std::u16string_view Text, const TNarrowEncoding& Encoding);

/// Narrow text -> UTF-16. Bytes that do not decode become U+FFFD.
std::u16string NarrowToWide(std::string_view Text);

/// UTF-16 -> UTF-8, whatever the thread's locale. An unpaired surrogate becomes U+FFFD.
std::string WideToUtf8(std::u16string_view Text);

/// UTF-8 -> UTF-16, whatever the thread's locale. Each byte that does not decode becomes U+FFFD.
std::u16string Utf8ToWide(std::string_view Text);

/// True when the calling thread's narrow encoding is UTF-8.
bool NarrowIsUtf8();

/// One step through narrow text: a whole character, or one byte that does not
/// decode in the thread's encoding (a stray lead or trail byte, a cut-off or
/// malformed sequence). Bytes always points into the text walked.
struct TNarrowChar {
  std::string_view Bytes;    ///< the character's bytes; a single byte when it does not decode
  std::u16string_view Wide;  ///< the character in UTF-16 (one unit or a pair); empty when it does not decode
  bool Decoded() const { return !Wide.empty(); }
};

/// Hands Visit(Context, Char) each character of Text in the calling thread's
/// encoding, first to last; the pieces' bytes joined give Text again. After a
/// byte that does not decode, decoding resumes at the very next byte.
void WalkNarrowText(std::string_view Text, void (*Visit)(void* Context, const TNarrowChar& Char), void* Context);

/// WalkNarrowText for UTF-8 text, whatever the thread's encoding: what the
/// walkers of both systems do under a UTF-8 locale (or code page 65001).
void WalkUtf8Text(std::string_view Text, void (*Visit)(void* Context, const TNarrowChar& Char), void* Context);

/// WalkNarrowText with any callable taking const TNarrowChar&.
template <class TVisit>
void ForEachNarrowChar(std::string_view Text, TVisit&& Visit) {
  using TCallable = std::remove_reference_t<TVisit>;
  WalkNarrowText(
      Text, [](void* Context, const TNarrowChar& Char) { (*static_cast<TCallable*>(Context))(Char); },
      const_cast<void*>(static_cast<const void*>(&Visit)));
}
