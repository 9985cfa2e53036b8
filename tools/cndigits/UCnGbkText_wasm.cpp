// In WebAssembly (the npm package, the page) there is no GBK converter and no
// batch of bytes to tell about: every text is UTF-8.

#include "UCnGbkText.h"

std::optional<std::string> GbkToUtf8(std::string_view) { return std::nullopt; }
