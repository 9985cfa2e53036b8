// Narrow text on Windows: the ANSI code page of the calling thread
// (CP_THREAD_ACP), code page 936 on Chinese-language systems.

#include "TextEncoding.h"

#include "Utf8Char.h"

#include <windows.h>

#include <climits>

namespace {

/// Converts Text into the code page Page (a code page number, or CP_THREAD_ACP).
std::string WideToCodePage(std::u16string_view Text, UINT Page) {
  if (Text.empty() || Text.size() > INT_MAX) return {};
  const auto* Wide = reinterpret_cast<const wchar_t*>(Text.data());
  const int WideLength = static_cast<int>(Text.size());
  const int Length = WideCharToMultiByte(Page, 0, Wide, WideLength, nullptr, 0, nullptr, nullptr);
  if (Length <= 0) return {};
  std::string Out(static_cast<std::size_t>(Length), '\0');
  WideCharToMultiByte(Page, 0, Wide, WideLength, Out.data(), Length, nullptr, nullptr);
  return Out;
}

}  // namespace

TNarrowEncoding ThreadNarrowEncoding() {
  CPINFOEXW Info{};
  if (!GetCPInfoExW(CP_THREAD_ACP, 0, &Info)) return TNarrowEncoding{false, CP_THREAD_ACP};
  return TNarrowEncoding{Info.CodePage == CP_UTF8, Info.CodePage};
}

std::string WideToNarrow(std::u16string_view Text) { return WideToCodePage(Text, CP_THREAD_ACP); }

std::string WideToNarrow(std::u16string_view Text, const TNarrowEncoding& Encoding) {
  return WideToCodePage(Text, static_cast<UINT>(Encoding.Handle));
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

bool NarrowIsUtf8() { return ThreadNarrowEncoding().Utf8; }

void WalkNarrowText(std::string_view Text, void (*Visit)(void* Context, const TNarrowChar& Char), void* Context) {
  CPINFOEXW Info{};
  if (!GetCPInfoExW(CP_THREAD_ACP, 0, &Info)) Info.CodePage = CP_ACP;
  // Lead bytes of a double-byte code page (936: 0x81..0xFE), from the
  // code page's own ranges, so no byte costs a call to find its length.
  bool Lead[256] = {};
  for (int R = 0; R + 1 < MAX_LEADBYTES && Info.LeadByte[R] != 0; R += 2)
    for (unsigned B = Info.LeadByte[R]; B <= Info.LeadByte[R + 1] && B < 256; ++B) Lead[B] = true;

  const char* P = Text.data();
  const char* const End = P + Text.size();
  char16_t Units[2];
  while (P < End) {
    const auto Left = static_cast<std::size_t>(End - P);
    std::size_t Length = 0;
    std::size_t Count = 0;
    if (Info.CodePage == CP_UTF8) {
      char32_t C = 0;
      Length = DecodeUtf8Char(reinterpret_cast<const unsigned char*>(P), Left, C);
      if (Length != 0) Count = PutUtf16(C, Units);
    } else {
      Length = Lead[static_cast<unsigned char>(*P)] && Left >= 2 ? 2 : 1;
      const int Wide = MultiByteToWideChar(Info.CodePage, MB_ERR_INVALID_CHARS, P, static_cast<int>(Length),
                                           reinterpret_cast<wchar_t*>(Units), 2);
      if (Wide > 0) Count = static_cast<std::size_t>(Wide);
    }
    if (Count == 0) {
      // One byte passes through undecoded; the next byte starts afresh.
      Visit(Context, TNarrowChar{{P, 1}, {}});
      ++P;
    } else {
      Visit(Context, TNarrowChar{{P, Length}, {Units, Count}});
      P += Length;
    }
  }
}
