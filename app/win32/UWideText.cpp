/*
 * Copies UTF-16 text unit by unit between char16_t and wchar_t strings.
 */
#include "UWideText.h"

const wchar_t* W(std::u16string_view Text, std::wstring& Buffer) {
  Buffer.assign(Text.begin(), Text.end());
  return Buffer.c_str();
}

std::u16string WindowText(HWND Window) {
  // The extra unit holds the terminating NUL, which resize then drops.
  std::wstring Text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
  Text.resize(static_cast<std::size_t>(GetWindowTextW(Window, Text.data(), static_cast<int>(Text.size()))));
  return {Text.begin(), Text.end()};
}
