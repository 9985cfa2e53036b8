// TCommon on Windows: the clipboard through the Win32 calls in their classic
// order (open, empty, set, close) and the address through ShellExecuteA,
// which starts Explorer.exe with the address as its whole command line.
//
// A copy places the text three ways: as Unicode text (CF_UNICODETEXT), which
// every program of today pastes, so the paste is the field's characters on a
// Windows of any language; as the narrow bytes themselves with their NUL
// (CF_TEXT); and with the locale whose code page those bytes are in
// (CF_LOCALE: the calling thread's, zh-CN 0x0804 for the window), so that a
// program that reads CF_TEXT can tell how to decode them. Left to Windows,
// the Unicode text would be derived from the bytes in the system's code page:
// on a Western Windows 1252, and the paste would read 贰 as "·¡".
#include "TextEncoding.h"
#include "UCommonServices.h"

#include <windows.h>

#include <array>
#include <cstring>
#include <new>

namespace {

// The clipboard is opened on behalf of a window of ours, as the toolkit's own
// copy did with its application window: with no owner, EmptyClipboard leaves
// the clipboard ownerless and SetClipboardData may refuse the data.
HWND ClipboardOwner() {
  static const HWND Window = CreateWindowExW(0, L"STATIC", L"daxie clipboard owner", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                             nullptr, GetModuleHandleW(nullptr), nullptr);
  return Window;
}

/// Movable global memory holding a copy of Size bytes, as the clipboard takes it; null when out of memory.
HGLOBAL GlobalCopy(const void* Bytes, std::size_t Size) {
  const HGLOBAL Data = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, Size);
  void* Target = Data != nullptr ? GlobalLock(Data) : nullptr;
  if (Target == nullptr) {
    if (Data != nullptr) GlobalFree(Data);
    return nullptr;
  }
  std::memcpy(Target, Bytes, Size);
  GlobalUnlock(Data);
  return Data;
}

// shell32 is loaded when an address is first opened, from System32, and not
// imported: its own imports (shlwapi, shcore) would otherwise be looked for
// in the program's folder before the program has run a line.
using TShellExecuteA = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

TShellExecuteA ShellExecuteFromSystem() {
  static const TShellExecuteA Execute = [] {
    const HMODULE Shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const FARPROC Found = Shell != nullptr ? GetProcAddress(Shell, "ShellExecuteA") : nullptr;
    return reinterpret_cast<TShellExecuteA>(reinterpret_cast<void (*)()>(Found));
  }();
  return Execute;
}

class TWin32ShellServices final : public TShellServices {
 public:
  bool SetClipboardText(const std::string& Text) override {
    // Everything is made before the clipboard is opened: running out of
    // memory leaves the clipboard as it was.
    const std::u16string Wide = NarrowToWide(Text);
    const LCID Locale = GetThreadLocale();
    struct TFormat {
      UINT Format;
      HGLOBAL Data;
    };
    std::array<TFormat, 3> Formats = {{
        {CF_UNICODETEXT, GlobalCopy(Wide.c_str(), (Wide.size() + 1) * sizeof(char16_t))},
        {CF_TEXT, GlobalCopy(Text.c_str(), Text.size() + 1)},  // the bytes and one NUL
        {CF_LOCALE, GlobalCopy(&Locale, sizeof Locale)},
    }};
    auto FreeUnplaced = [&Formats] {
      for (TFormat& Each : Formats)
        if (Each.Data != nullptr) GlobalFree(Each.Data);
    };
    for (const TFormat& Each : Formats)
      if (Each.Data == nullptr) {
        FreeUnplaced();
        throw std::bad_alloc();
      }
    if (!OpenClipboard(ClipboardOwner())) {  // another program holds it
      FreeUnplaced();
      return false;
    }
    EmptyClipboard();
    // Once SetClipboardData succeeds the clipboard owns the memory. When one
    // of the three fails the copy has failed, and says so (no success box):
    // the clipboard is left empty rather than holding a part of the text.
    bool Placed = true;
    for (TFormat& Each : Formats) {
      if (SetClipboardData(Each.Format, Each.Data) == nullptr) {
        Placed = false;
        break;
      }
      Each.Data = nullptr;
    }
    if (!Placed) EmptyClipboard();
    CloseClipboard();
    FreeUnplaced();
    return Placed;
  }

  void OpenUrl(const std::string& Address) override {
    if (const TShellExecuteA Execute = ShellExecuteFromSystem())
      Execute(nullptr, "Open", "Explorer.exe", Address.c_str(), nullptr, SW_SHOWNORMAL);
  }
};

}  // namespace

TShellServices& PlatformShellServices() {
  static TWin32ShellServices Services;
  return Services;
}
