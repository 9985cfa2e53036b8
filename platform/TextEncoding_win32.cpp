// Narrow text on Windows: the ANSI code page of the calling thread
// (CP_THREAD_ACP), code page 936 on Chinese-language systems.

#include "TextEncoding.h"

#include <windows.h>

#include <climits>

std::string WideToNarrow(std::u16string_view Text) {
  if (Text.empty() || Text.size() > INT_MAX) return {};
  const auto* Wide = reinterpret_cast<const wchar_t*>(Text.data());
  const int WideLength = static_cast<int>(Text.size());
  const int Length = WideCharToMultiByte(CP_THREAD_ACP, 0, Wide, WideLength, nullptr, 0, nullptr, nullptr);
  if (Length <= 0) return {};
  std::string Out(static_cast<std::size_t>(Length), '\0');
  WideCharToMultiByte(CP_THREAD_ACP, 0, Wide, WideLength, Out.data(), Length, nullptr, nullptr);
  return Out;
}

std::u16string NarrowToWide(std::string_view Text) {
  if (Text.empty() || Text.size() > INT_MAX) return {};
  const int NarrowLength = static_cast<int>(Text.size());
  const int Length = MultiByteToWideChar(CP_THREAD_ACP, 0, Text.data(), NarrowLength, nullptr, 0);
  if (Length <= 0) return {};
  std::u16string Out(static_cast<std::size_t>(Length), u'\0');
  MultiByteToWideChar(CP_THREAD_ACP, 0, Text.data(), NarrowLength, reinterpret_cast<wchar_t*>(Out.data()), Length);
  return Out;
}

bool NarrowIsUtf8() {
  CPINFOEXW Info{};
  return GetCPInfoExW(CP_THREAD_ACP, 0, &Info) && Info.CodePage == CP_UTF8;
}
