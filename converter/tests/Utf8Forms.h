#pragma once
// The UTF-8 forms of the spelling operations give the same bytes whatever the
// thread's locale. The worked-example tests check them from the same rows as
// the narrow forms, once in the pinned UTF-8 locale and once each under a GBK
// and a Latin-1 thread locale.

#include <gtest/gtest.h>

#include <string>

#include "ThreadLocale.h"
#include "UCnDigits.h"

/// Runs Check in the pinned UTF-8 locale, then with the thread in zh_CN.GBK
/// and in de_DE.ISO-8859-1 (a locale that Windows and Wine give code page 1252).
template <class TCheck>
void UnderEveryThreadLocale(TCheck&& Check) {
  {
    SCOPED_TRACE("pinned UTF-8 locale");
    Check();
  }
  for (const char* Name : {"zh_CN.GBK", "de_DE.ISO-8859-1"}) {
    SCOPED_TRACE(Name);
    TThreadLocale Locale(Name);
    ASSERT_TRUE(Locale.Ok());
    Check();
  }
}

/// The buffer form's text, from a buffer that always suffices.
template <class TWrite>
std::string WrittenTo(TWrite&& Write) {
  char Buffer[TCnDigits::CnMaxUtf8Bytes];
  const std::size_t Length = Write(std::span<char>(Buffer));
  return std::string(Buffer, Length);
}
