// The window's thread on POSIX systems: a thread locale (uselocale), a copy of
// the thread's own with LC_CTYPE, the character encoding, in UTF-8.
#include <locale.h>

#include <initializer_list>

#include "UThreadEncoding.h"

namespace {

// The locale this thread was moved to; it stays in use until the program ends.
locale_t WindowLocale = nullptr;

}  // namespace

bool UseNumeralEncoding() {
  if (NarrowTextHoldsNumerals()) return true;
  for (const char* Utf8 : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    const locale_t Base = duplocale(uselocale(nullptr));
    if (Base == nullptr) return false;
    const locale_t Moved = newlocale(LC_CTYPE_MASK, Utf8, Base);
    if (Moved == nullptr) {  // no such locale here; Base is still ours
      freelocale(Base);
      continue;
    }
    uselocale(Moved);
    WindowLocale = Moved;
    return NarrowTextHoldsNumerals();
  }
  return false;
}
