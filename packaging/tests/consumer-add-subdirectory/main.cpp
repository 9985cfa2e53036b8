// daxie built inside this project (add_subdirectory): the source tree's own
// include folders are on the path, so the header is found by its name alone.
#include "UCnDigits.h"
#if CONSUMER_C_INTERFACE
#include <cndigits.h>
#endif

// The shared checks need the library declared first.
#include "../consumer.h"  // IWYU pragma: keep

int main() { return SpellAndCheck(); }
