#pragma once
// Puts the calling thread in a named locale for the life of the object, then
// back. Names are POSIX locale names ("zh_CN.GBK"). A missing locale is a
// failed test, never a skip: the test run generates the locales it needs
// (scripts/setup-debian.sh).
//
// POSIX (ThreadLocale_posix.cpp): newlocale + uselocale.
// Windows (ThreadLocale_win32.cpp): SetThreadLocale with the language and
// region of the name (zh_CN -> zh-CN), whose ANSI code page then becomes the
// thread's (CP_THREAD_ACP); the codeset must name that code page (GBK: 936).

#include <cstdint>

class TThreadLocale {
 public:
  explicit TThreadLocale(const char* Name);
  ~TThreadLocale();
  TThreadLocale(const TThreadLocale&) = delete;
  TThreadLocale& operator=(const TThreadLocale&) = delete;
  bool Ok() const { return Active; }

 private:
  bool Active = false;
  std::uintptr_t Locale = 0;    // locale_t on POSIX, LCID on Windows
  std::uintptr_t Previous = 0;  // what the thread had before
};
