#pragma once
// The reader's full, rule-by-rule reading without its quick pass for texts as
// written (defined in converter/UCnReader.cpp, declared for the tests and the
// fuzz target only), so they can hold the two ways to the same answers.

#include "UCnReader.h"

#include <cstdint>
#include <string_view>

namespace cnreader_internal {
TCnReadResult<std::int64_t> CnUpperToNumberFullUtf8(std::string_view Text);
TCnReadResult<Currency> CnUpperToCurrencyFullUtf8(std::string_view Text);
TCnReadResult<TCnDate> CnUpperToDateFullUtf8(std::string_view Text);
TCnReadResult<TCnTimeOfDay> CnUpperToTimeFullUtf8(std::string_view Text);
}  // namespace cnreader_internal
