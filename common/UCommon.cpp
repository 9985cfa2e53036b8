// The part of TCommon that every platform shares: the error of a busy
// clipboard, the swallowing of every failure to open an address, and the test
// seam. The platform calls themselves live in UCommon_<platform>.cpp.
#include "UCommon.h"

#include "UCommonServices.h"

namespace {

TShellServices* Override = nullptr;

TShellServices& Services() { return Override != nullptr ? *Override : PlatformShellServices(); }

}  // namespace

void TCommon::CopyToClipboard(const std::string& Text) {
  if (!Services().SetClipboardText(Text)) throw EClipboardException();
}

void TCommon::OpenUrl(const std::string& Address) {
  try {
    Services().OpenUrl(Address);
  } catch (...) {
    // The caller carries on as if the page had opened: no message, no retry.
  }
}

TShellServicesOverride::TShellServicesOverride(TShellServices& Fake) { Override = &Fake; }

TShellServicesOverride::~TShellServicesOverride() { Override = nullptr; }
