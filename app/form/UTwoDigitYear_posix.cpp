// The two-digit-year window where the system keeps none: 1950..2049, the
// window of the Windows systems the program is made for.
#include "UPickerTyping.h"

int TwoDigitYearMax() { return 2049; }
