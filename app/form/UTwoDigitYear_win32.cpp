// The two-digit-year window on Windows: the user's setting for the Gregorian
// calendar (Region, Additional settings, "When a two-digit year is entered"),
// 2049 where the system answers nothing usable.
#include <windows.h>

#include "UPickerTyping.h"

int TwoDigitYearMax() {
  DWORD Year = 0;
  if (GetCalendarInfoEx(LOCALE_NAME_USER_DEFAULT, CAL_GREGORIAN, nullptr, CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER,
                        nullptr, 0, &Year) == 0 ||
      Year < 99 || Year > 9999)
    return 2049;
  return static_cast<int>(Year);
}
