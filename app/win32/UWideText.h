#pragma once
// The Win32 views' texts: the layout's UTF-16 texts as the system's wide
// strings, and a window's text back. (wchar_t is UTF-16 on Windows.)

#include <windows.h>

#include <string>
#include <string_view>

/// Text as a NUL-terminated wide string, kept in Buffer while the caller uses it.
const wchar_t* W(std::u16string_view Text, std::wstring& Buffer);
/// The text Window shows (GetWindowTextW), whole.
std::u16string WindowText(HWND Window);
