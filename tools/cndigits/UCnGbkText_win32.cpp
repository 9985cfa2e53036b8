/*
 * Decodes through UTF-16 in two calls: the first validates and measures, the second fills the
 * buffer.
 */
#include <windows.h>

#include "TextEncoding.h"
#include "UCnGbkText.h"

std::optional<std::string> GbkToUtf8(std::string_view Text) {
  // MultiByteToWideChar fails on a length of 0, which would look like undecodable text.
  if (Text.empty()) return std::string();
  const int Size = static_cast<int>(Text.size());
  const int Length = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, Text.data(), Size, nullptr, 0);
  if (Length <= 0) return std::nullopt;
  std::wstring Wide(static_cast<std::size_t>(Length), L'\0');
  MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, Text.data(), Size, Wide.data(), Length);
  return WideToUtf8(std::u16string(Wide.begin(), Wide.end()));
}
