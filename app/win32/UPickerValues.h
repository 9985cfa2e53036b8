#pragma once
// The values of the system's date and time pickers (SYSTEMTIME) and the
// window's (TDateTime), and a layout's display format in the picker's syntax.

#include "SysTypes.h"

#include <windows.h>

#include <string>
#include <string_view>

/// The current local date and time, from the system clock.
TDateTime Now();
/// The date and time a picker holds -> TDateTime (days since 1899-12-30, the
/// time of day as the fraction; before day 0 the fraction counts back from
/// the day, so that the whole days still name the calendar date).
TDateTime SystemTimeToDateTime(const SYSTEMTIME& Value);
/// TDateTime -> the date and time a picker takes, to the millisecond.
SYSTEMTIME DateTimeToSystemTime(TDateTime Value);
/// A display format of the layout ("yyyy 年MM 月dd 日") in the picker's own
/// syntax, where every text but the date and time letters stands in quotes.
std::wstring PickerFormat(std::u16string_view LayoutFormat);
