// A scoped thread locale on Windows: SetThreadLocale. The narrow text of the
// program follows the thread locale's ANSI code page (CP_THREAD_ACP), so
// "zh_CN.GBK" makes it code page 936 for this thread only, in Wine as on
// Windows.
#include "ThreadLocale.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

/// The Windows ANSI code page that a POSIX codeset name stands for; 0 if none.
unsigned CodePageOf(const std::string& Codeset) {
  if (Codeset == "GBK" || Codeset == "GB2312" || Codeset == "gbk") return 936;
  if (Codeset == "ISO-8859-1" || Codeset == "iso88591") return 1252;  // Windows' superset of Latin-1
  return 0;
}

unsigned ThreadCodePage() {
  CPINFOEXW Info{};
  return GetCPInfoExW(CP_THREAD_ACP, 0, &Info) ? Info.CodePage : 0;
}

}  // namespace

TThreadLocale::TThreadLocale(const char* Name) {
  const std::string Posix(Name);
  const auto Dot = Posix.find('.');
  std::wstring Tag;  // zh_CN -> zh-CN
  for (const char C : Posix.substr(0, Dot)) Tag += C == '_' ? L'-' : static_cast<wchar_t>(C);
  const LCID Lcid = Tag.size() >= 2 ? LocaleNameToLCID(Tag.c_str(), 0) : 0;
  if (Lcid == 0) {
    ADD_FAILURE() << "locale " << Name << " has no Windows counterpart";
    return;
  }
  const unsigned Wanted = Dot == std::string::npos ? 0 : CodePageOf(Posix.substr(Dot + 1));
  if (Dot != std::string::npos && Wanted == 0) {
    ADD_FAILURE() << "codeset of " << Name << " has no Windows code page here";
    return;
  }
  Previous = GetThreadLocale();
  if (!SetThreadLocale(Lcid)) {
    ADD_FAILURE() << "SetThreadLocale(" << Name << ") failed";
    return;
  }
  Locale = Lcid;
  Active = true;
  if (Wanted != 0 && ThreadCodePage() != Wanted)
    ADD_FAILURE() << "thread locale " << Name << " gives code page " << ThreadCodePage() << ", not " << Wanted;
}

TThreadLocale::~TThreadLocale() {
  if (Active) SetThreadLocale(static_cast<LCID>(Previous));
}
