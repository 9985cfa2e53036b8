// The bindings' buffer forms on arbitrary figures: NumberTo, AmountTo, DateTo
// and TimeTo either write exactly the plain text that Number, Amount, Date and
// Time give for the figure, or give -1; AmountTo in simplified characters gives
// -1 only where Amount's answer is no plain text (a refusal or a caution), so
// every quick reading of a figure must agree with the full one.
//
// Input: one byte of options (bit 0 guarded, liang or time style two; bit 1
// short tens or the bank style; bit 2 traditional characters), then the figure.

#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "UCnBindings.h"
#include "UCnDigits.h"

namespace {

void CheckSame(const char* What, std::string_view Figure, int Length, const char* Out,
               const TCnReadResult<std::string>& Full) {
  if (Length < 0) return;
  FUZZ_CHECK(Full && !Full.HasCaution() && Full.Value() == std::string_view(Out, static_cast<std::size_t>(Length)),
             std::string(What) + " of " + fuzz::Hex(Figure));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  fuzz::TInput Input(Data, Size);
  const auto Flags = Input.Take<std::uint8_t>();
  const std::string_view Figure = Input.TakeRest();
  const bool First = (Flags & 1) != 0, Second = (Flags & 2) != 0;
  const TCnOptions Forms = (Flags & 4) != 0 ? TCnOptions{TCnScript::Traditional, TCnCase::Upper} : TCnOptions{};
  char Out[TCnDigits::CnMaxUtf8Bytes];
  CheckSame("NumberTo", Figure, TCnBindings::NumberTo(Out, Figure, First, Second, Forms), Out,
            TCnBindings::Number(Figure, First, Second, Forms));
  const int Amount = TCnBindings::AmountTo(Out, Figure, First, Forms.Script);
  const auto Full = TCnBindings::Amount(Figure, First, Forms.Script);
  CheckSame("AmountTo", Figure, Amount, Out, Full);
  FUZZ_CHECK(Amount >= 0 || Forms.Script != TCnScript::Simplified || !Full || Full.HasCaution(),
             "AmountTo left a plain amount to the full reading: " + fuzz::Hex(Figure));
  CheckSame("DateTo", Figure, TCnBindings::DateTo(Out, Figure, Second, std::nullopt, Forms), Out,
            TCnBindings::Date(Figure, Second, std::nullopt, Forms));
  const TCnOptions TimeForms = First ? TCnOptions{} : Forms;  // style two has its own characters
  CheckSame("TimeTo", Figure, TCnBindings::TimeTo(Out, Figure, First, TimeForms), Out,
            TCnBindings::Time(Figure, First, TimeForms));
  return 0;
}
