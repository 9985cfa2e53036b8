// An installed daxie, used as its README says: #include <daxie/UCnDigits.h>.
// This project has a Classes.h of its own (include/Classes.h); daxie's headers
// of the same name stay inside include/daxie/, off the include path.
#include <daxie/UCnDigits.h>

#include "Classes.h"

static_assert(consumer::OwnClassesHeader == 1, "the project's own Classes.h");
#if __has_include("SysTypes.h")
#error "daxie's generic header names are on the include path"
#endif

#if CONSUMER_C_INTERFACE
#include <cndigits.h>
#endif

// The shared checks need the library declared first.
#include "../consumer.h"  // IWYU pragma: keep

int main() { return SpellAndCheck(); }
