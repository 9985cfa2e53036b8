// A second program on the Windows clipboard, started by common_win32_test
// as another application would be:
//   clipboard_probe read                  prints the formats, CF_TEXT and CF_UNICODETEXT
//   clipboard_probe picture               leaves only a picture (CF_BITMAP)
//   clipboard_probe hold HELD RELEASE     opens the clipboard for its window, sets event
//                                         HELD, keeps it open until event RELEASE
// Exit code 0, or 3 when the clipboard cannot be opened.
#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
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

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // lines end in \n alone
  const std::string Mode = argc > 1 ? argv[1] : "";
  if (Mode == "read") return Read();
  if (Mode == "picture") return Picture();
  if (Mode == "hold" && argc == 4) return Hold(argv[2], argv[3]);
  std::fprintf(stderr, "usage: clipboard_probe read | picture | hold HELD RELEASE\n");
  return 2;
}
