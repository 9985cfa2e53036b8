// The window's thread on Windows: the thread's ANSI code page (CP_THREAD_ACP)
// follows the thread locale, and Chinese (PRC) gives code page 936, the
// program's own, in which every numeral is two bytes.
#include <windows.h>

#include "UThreadEncoding.h"

bool UseNumeralEncoding() {
  if (NarrowTextHoldsNumerals()) return true;
  if (!SetThreadLocale(MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT))) return false;
  return NarrowTextHoldsNumerals();
}
