// daxie built inside this project (add_subdirectory): the source tree's own
// include folders are on the path, so the header is found by its name alone.
#include "../consumer.h"
#include "UCnDigits.h"

int main() { return SpellAndCheck(); }
