#pragma once
// The encodings of the tool's values: UTF-8, or with --locale the encoding
// of the user's locale; every value goes on in UTF-8.

#include <optional>
#include <string>
#include <string_view>

#include "UCnToolStreams.h"

/// Given as UTF-8: left as it is (Converted stays empty) when it is UTF-8
/// already (Utf8Input), converted from the locale's encoding otherwise; an
/// error at the first bytes that do not decode, which for bytes that are not
/// UTF-8 says what they read as in GBK.
std::optional<TCnValueError> ValueToUtf8(std::string_view Given, bool Utf8Input, std::string& Converted);

/// True when the locale's encoding holds every character the tool reads and writes.
bool EncodingHoldsNumerals();
