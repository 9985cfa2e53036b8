// In WebAssembly (the npm package, the page) every text is UTF-8, and there
// is no converter for another encoding.

#include "UCnTextCodec.h"

std::unique_ptr<TCnTextCodec> OpenSystemCodec(TCnEncoding) { return nullptr; }

std::unique_ptr<TCnTextCodec> TCnTextCodec::OpenLocale(std::string&) { return OpenUtf8Codec(); }
