/*
 * Catches WM_PASTE in an EDIT by means of a window subclass. EntryProc fetches the clipboard's
 * text through ClipboardText and, when it holds a line break, inserts the joined line itself.
 * Other messages and pastes, including one whose clipboard could not be read, go on to
 * DefSubclassProc. Nothing is stored between messages.
 */
#include "UEntryPasteWin32.h"

#include "UOneLine.h"
#include "UWideText.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr UINT_PTR kSubclassId = 1;

// The clipboard's text; nothing when it has none or another program holds it open.
std::optional<std::u16string> ClipboardText(HWND Owner) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(Owner)) return std::nullopt;
  std::optional<std::u16string> Text;
  // The handle stays the clipboard's, so it is unlocked after copying but not freed.
  if (const HANDLE Data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* Chars = static_cast<const char16_t*>(GlobalLock(Data))) {
      // At most the block's size, whether or not its NUL came along.
      const std::size_t Most = GlobalSize(Data) / sizeof(char16_t);
      std::size_t Length = 0;
      while (Length < Most && Chars[Length] != u'\0') ++Length;
      Text.emplace(Chars, Length);
      GlobalUnlock(Data);
    }
  }
  CloseClipboard();
  return Text;
}

LRESULT CALLBACK EntryProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Id, DWORD_PTR) {
  if (Message == WM_NCDESTROY) {
    // The subclass must come off before the window is gone; the message still travels on below.
    RemoveWindowSubclass(Window, EntryProc, Id);
  } else if (Message == WM_PASTE) {
    const std::optional<std::u16string> Text = ClipboardText(Window);
    if (Text && HasLineBreak(*Text)) {
      DWORD Start = 0, End = 0;
      SendMessageW(Window, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
      const std::u16string Held = WindowText(Window);
      Start = std::min<DWORD>(Start, static_cast<DWORD>(Held.size()));
      // Keeps both substr calls in range: with 5 characters held, a selection of 3 to 9 becomes 3
      // to 5, leaving an empty tail.
      End = std::clamp<DWORD>(End, Start, static_cast<DWORD>(Held.size()));
      const std::u16string_view Entry(Held);
      const std::u16string Line = PastedLine(Entry.substr(0, Start), *Text, Entry.substr(End));
      SendMessageW(Window, EM_REPLACESEL, TRUE,
                   reinterpret_cast<LPARAM>(reinterpret_cast<const wchar_t*>(Line.c_str())));
      // Ends the message here, else the EDIT would paste a second time.
      return 0;
    }
  }
  return DefSubclassProc(Window, Message, WParam, LParam);
}

}  // namespace

void PasteAsOneLine(HWND Entry) { SetWindowSubclass(Entry, EntryProc, kSubclassId, 0); }
