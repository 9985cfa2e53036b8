/*
 * Tests the thread's narrow encoding by a round trip.
 */
#include "UThreadEncoding.h"

#include <string>

#include "TextEncoding.h"
#include "UCnDigits.h"
#include "UFrmMainLayout.h"

bool NarrowTextHoldsNumerals() {
  std::u16string All;
  for (const std::u16string_view Table : {CnDigitChars, CnUnitChars, CnMoneyChars, CnDateTimeChars, TimeAliasText})
    All += Table;
  // A single character lost to substitution makes the strings differ.
  return NarrowToWide(WideToNarrow(All)) == All;
}
