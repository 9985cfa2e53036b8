// The amount window as a web page: TFrmRmbWeb is the page's view of the
// amount window's logic (TFrmRmbLogic, app/form/), drawn from its layout
// table by the same JavaScript view as the date window's page (page.js). Each
// change of the figures or of the text to read back, typed or pasted, runs
// its handler through PageRun; the logic decides what it shows.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "TextEncoding.h"
#include "UFrmRmbLayout.h"
#include "UFrmRmbLogic.h"
#include "UPageView.h"

namespace {

class TFrmRmbWeb final : public TPageView<TFrmRmbView> {
 public:
  std::u16string EntryText(const TControlLayout& Entry) const override { return Utf8ToWide(PageText(Entry.Name)); }
  void SetLineText(const TControlLayout& Line, std::u16string_view Text) override {
    PageSetText(Line.Name, WideToUtf8(Text));
  }
};

struct TPage {
  TFrmRmbWeb View;
  TFrmRmbLogic Logic{View};
};

std::unique_ptr<TPage> Page;

}  // namespace

extern "C" {

/// Draws the window from the amount window's table; the figures take the keyboard.
EMSCRIPTEN_KEEPALIVE void PageBuild() {
  Page = std::make_unique<TPage>();
  PageAddWindow(FrmRmbControls, FrmRmbCaption, FrmRmbClientWidth, FrmRmbClientHeight);
  PageFocusFirst();
}

/// Runs the handler a control's event names (a TFrmMainHandler).
EMSCRIPTEN_KEEPALIVE void PageRun(int Handler) {
  if (Page) Page->Logic.Run(static_cast<TFrmMainHandler>(Handler));
}

}  // extern "C"
