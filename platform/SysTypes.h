#pragma once
// The old toolkit's basic value types that the converter's interface uses.

/// A point in time as a count of days: day 0 is 1899-12-30 and the fraction is
/// the time of day (0.5 is noon). Negative values count days back from
/// 1899-12-30, and their fraction is still a time of day (-1.5 is 1899-12-29 12:00).
using TDateTime = double;
