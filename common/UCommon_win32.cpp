// TCommon on Windows: the clipboard through the Win32 calls in their classic
// order (open, empty, set CF_TEXT with its terminating NUL, close) and the
// address through ShellExecuteA, which starts Explorer.exe with the address as
// its whole command line.
#include "UCommonServices.h"

#include <windows.h>

#include <shellapi.h>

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

class TWin32ShellServices final : public TShellServices {
 public:
  bool SetClipboardText(const std::string& Text) override {
    if (!OpenClipboard(ClipboardOwner())) return false;  // another program holds it
    EmptyClipboard();
    const HGLOBAL Data = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, Text.size() + 1);
    void* Bytes = Data != nullptr ? GlobalLock(Data) : nullptr;
    if (Bytes == nullptr) {
      if (Data != nullptr) GlobalFree(Data);
      CloseClipboard();
      throw std::bad_alloc();
    }
    std::memcpy(Bytes, Text.c_str(), Text.size() + 1);  // the bytes and one NUL
    GlobalUnlock(Data);
    // Once SetClipboardData succeeds the clipboard owns the memory. When it
    // fails the copy has failed too, and says so: no success box.
    const bool Placed = SetClipboardData(CF_TEXT, Data) != nullptr;
    if (!Placed) GlobalFree(Data);
    CloseClipboard();
    return Placed;
  }

  void OpenUrl(const std::string& Address) override {
    ShellExecuteA(nullptr, "Open", "Explorer.exe", Address.c_str(), nullptr, SW_SHOWNORMAL);
  }
};

}  // namespace

TShellServices& PlatformShellServices() {
  static TWin32ShellServices Services;
  return Services;
}
