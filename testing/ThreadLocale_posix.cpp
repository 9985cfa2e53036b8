// A scoped thread locale on POSIX systems: newlocale + uselocale.
#include "ThreadLocale.h"

#include <gtest/gtest.h>

#include <locale.h>

TThreadLocale::TThreadLocale(const char* Name) {
  locale_t Loc = newlocale(LC_ALL_MASK, Name, nullptr);
  if (Loc == nullptr) {
    ADD_FAILURE() << "locale " << Name << " is missing: generate it with localedef (scripts/setup-debian.sh)";
    return;
  }
  Locale = reinterpret_cast<std::uintptr_t>(Loc);
  // uselocale returns the handle it replaces, possibly LC_GLOBAL_LOCALE, so the destructor only
  // puts it back and does not free it.
  Previous = reinterpret_cast<std::uintptr_t>(uselocale(Loc));
  Active = true;
}

TThreadLocale::~TThreadLocale() {
  if (!Active) return;
  // Switch back first: freeing a locale the thread still uses is undefined behaviour.
  uselocale(reinterpret_cast<locale_t>(Previous));
  freelocale(reinterpret_cast<locale_t>(Locale));
}
