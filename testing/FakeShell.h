#pragma once
// A stand-in for the platform's clipboard and browser, put in place behind
// TCommon with TShellServicesOverride: a clipboard that another program may
// hold open (Busy), and a browser that records the addresses it was asked to
// open and may fail to start (BrowserFails). For targets that link daxie_common.

#include "UCommonServices.h"

#include <stdexcept>
#include <string>
#include <vector>

class TFakeShell final : public TShellServices {
 public:
  bool Busy = false;
  bool BrowserFails = false;
  std::string Held = "earlier content";
  std::vector<std::string> Opened;
  bool SetClipboardText(const std::string& Text) override {
    if (Busy) return false;
    Held = Text;
    return true;
  }
  void OpenUrl(const std::string& Address) override {
    Opened.push_back(Address);
    if (BrowserFails) throw std::runtime_error("no browser");
  }
};
