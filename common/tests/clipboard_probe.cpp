// A second program on the Windows clipboard, started by common_win32_test
// as another application would be:
//   clipboard_probe read                  prints the formats, CF_TEXT, CF_UNICODETEXT, CF_LOCALE
//   clipboard_probe picture               leaves only a picture (CF_BITMAP)
//   clipboard_probe hold HELD RELEASE     opens the clipboard for its window, sets event
//                                         HELD, keeps it open until event RELEASE
//   clipboard_probe holdwhile FILE        opens the clipboard for its window, prints "held",
//                                         keeps it open while FILE exists (for a shell script)
//   clipboard_probe boxes                 prints each message box on the desktop, one a line
//                                         in UTF-8: its caption, then its texts, after "|"
// Exit code 0, or 3 when the clipboard cannot be opened.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kCannotOpen = 3;

void PrintHex(const char* Label, const unsigned char* Bytes, std::size_t Size) {
  std::printf("%s:", Label);
  for (std::size_t I = 0; I < Size; ++I) std::printf("%02X", Bytes[I]);
  std::printf("\n");
}

int Read() {
  if (!OpenClipboard(nullptr)) return kCannotOpen;
  std::printf("formats:");
  for (UINT Format = 0; (Format = EnumClipboardFormats(Format)) != 0;) std::printf(" %u", Format);
  std::printf("\n");
  if (HANDLE Text = GetClipboardData(CF_TEXT)) {
    const auto* Bytes = static_cast<const unsigned char*>(GlobalLock(Text));
    const std::size_t Size = GlobalSize(Text);
    const std::size_t Length = strnlen(reinterpret_cast<const char*>(Bytes), Size);
    PrintHex("text", Bytes, Length);
    std::printf("terminated:%d\n", Length < Size ? 1 : 0);
    GlobalUnlock(Text);
  }
  if (HANDLE Wide = GetClipboardData(CF_UNICODETEXT)) {
    const auto* Units = static_cast<const wchar_t*>(GlobalLock(Wide));
    const std::size_t Length = wcsnlen(Units, GlobalSize(Wide) / sizeof(wchar_t));
    std::printf("unicode:");
    for (std::size_t I = 0; I < Length; ++I) std::printf("%04X", static_cast<unsigned>(Units[I]));
    std::printf("\n");
    GlobalUnlock(Wide);
  }
  if (HANDLE Locale = GetClipboardData(CF_LOCALE)) {
    const auto* Id = static_cast<const LCID*>(GlobalLock(Locale));
    if (Id != nullptr && GlobalSize(Locale) >= sizeof(LCID)) std::printf("locale:%04lX\n", *Id);
    if (Id != nullptr) GlobalUnlock(Locale);
  }
  CloseClipboard();
  return 0;
}

int Picture() {
  if (!OpenClipboard(nullptr)) return kCannotOpen;
  EmptyClipboard();
  const DWORD Pixels[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
  HBITMAP Bitmap = CreateBitmap(2, 2, 1, 32, Pixels);
  const bool Placed = Bitmap != nullptr && SetClipboardData(CF_BITMAP, Bitmap) != nullptr;
  CloseClipboard();
  return Placed ? 0 : 1;
}

int Hold(const char* Held, const char* Release) {
  // The clipboard is opened for a window, as an application holds it.
  HWND Window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  HANDLE HeldEvent = OpenEventA(EVENT_MODIFY_STATE, FALSE, Held);
  HANDLE ReleaseEvent = OpenEventA(SYNCHRONIZE, FALSE, Release);
  if (Window == nullptr || HeldEvent == nullptr || ReleaseEvent == nullptr) return 1;
  if (!OpenClipboard(Window)) return kCannotOpen;
  SetEvent(HeldEvent);
  WaitForSingleObject(ReleaseEvent, 30000);
  CloseClipboard();
  DestroyWindow(Window);
  return 0;
}

int HoldWhile(const char* File) {
  HWND Window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (Window == nullptr) return 1;
  if (!OpenClipboard(Window)) return kCannotOpen;
  std::printf("held\n");
  std::fflush(stdout);
  for (int Waited = 0; Waited < 600 && GetFileAttributesA(File) != INVALID_FILE_ATTRIBUTES; ++Waited) Sleep(50);
  CloseClipboard();
  DestroyWindow(Window);
  return 0;
}

std::string Utf8Text(HWND Window) {
  wchar_t Wide[1024] = {};
  const int Length = GetWindowTextW(Window, Wide, 1024);
  char Narrow[4096] = {};
  const int Size = WideCharToMultiByte(CP_UTF8, 0, Wide, Length, Narrow, sizeof Narrow, nullptr, nullptr);
  return std::string(Narrow, static_cast<std::size_t>(Size > 0 ? Size : 0));
}

BOOL CALLBACK PrintBox(HWND Window, LPARAM) {
  char Class[64] = {};
  GetClassNameA(Window, Class, sizeof Class);
  if (std::strcmp(Class, "#32770") != 0 || !IsWindowVisible(Window)) return TRUE;
  std::string Line = Utf8Text(Window);
  for (HWND Child = GetWindow(Window, GW_CHILD); Child != nullptr; Child = GetWindow(Child, GW_HWNDNEXT))
    Line += "|" + Utf8Text(Child);
  std::printf("%s\n", Line.c_str());
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // lines end in \n alone
  const std::string Mode = argc > 1 ? argv[1] : "";
  if (Mode == "read") return Read();
  if (Mode == "picture") return Picture();
  if (Mode == "hold" && argc == 4) return Hold(argv[2], argv[3]);
  if (Mode == "holdwhile" && argc == 3) return HoldWhile(argv[2]);
  if (Mode == "boxes") return EnumWindows(PrintBox, 0) ? 0 : 1;
  std::fprintf(stderr, "usage: clipboard_probe read | picture | hold HELD RELEASE | holdwhile FILE | boxes\n");
  return 2;
}
