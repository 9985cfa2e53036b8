#pragma once
// Bytes read as GBK (code page 936), whatever the locale: for telling a user
// whose batch is not UTF-8 that it reads as GBK, which --locale takes under a
// GBK locale.

#include <optional>
#include <string>
#include <string_view>

/// Text in GBK as UTF-8; nothing when some byte does not decode as GBK.
std::optional<std::string> GbkToUtf8(std::string_view Text);
