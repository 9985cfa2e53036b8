#pragma once
// Puts the calling thread in a named locale for the life of the object
// (uselocale), then back. A missing locale is a failed test, never a skip:
// the test run generates the locales it needs (scripts/setup-debian.sh).

#include <gtest/gtest.h>

#include <locale.h>
#include <string>

class TThreadLocale {
 public:
  explicit TThreadLocale(const char* Name) : Loc(newlocale(LC_ALL_MASK, Name, nullptr)) {
    if (Loc == nullptr) {
      ADD_FAILURE() << "locale " << Name << " is missing: generate it with localedef (scripts/setup-debian.sh)";
      return;
    }
    Previous = uselocale(Loc);
  }
  ~TThreadLocale() {
    if (Loc == nullptr) return;
    uselocale(Previous);
    freelocale(Loc);
  }
  TThreadLocale(const TThreadLocale&) = delete;
  TThreadLocale& operator=(const TThreadLocale&) = delete;
  bool Ok() const { return Loc != nullptr; }

 private:
  locale_t Loc;
  locale_t Previous = nullptr;
};
