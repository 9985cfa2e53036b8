#pragma once
// The platform services behind TCommon, and the seam through which a test puts
// a fake clipboard or a fake browser in their place. The program itself never
// installs one: TCommon then uses the platform's own (UCommon_qt.cpp or
// UCommon_win32.cpp).

#include <string>

class TShellServices {
 public:
  virtual ~TShellServices() = default;
  /// Puts Text (narrow text) on the clipboard as its only content. Returns false
  /// when the text is not there afterwards: above all when the clipboard could
  /// not be taken, and it then keeps what it held.
  virtual bool SetClipboardText(const std::string& Text) = 0;
  /// Hands Address to the desktop; may throw, TCommon swallows it.
  virtual void OpenUrl(const std::string& Address) = 0;
};

/// The platform's own services (one backend file per platform).
TShellServices& PlatformShellServices();

/// While an instance lives, TCommon hands its work to Fake. For tests; not nestable.
class TShellServicesOverride {
 public:
  explicit TShellServicesOverride(TShellServices& Fake);
  ~TShellServicesOverride();
  TShellServicesOverride(const TShellServicesOverride&) = delete;
  TShellServicesOverride& operator=(const TShellServicesOverride&) = delete;
};
