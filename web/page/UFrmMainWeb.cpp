// The window as a web page: TFrmMainWeb is the page's view of the window's
// logic (TFrmMainLogic, app/form/). It lends the logic the page's controls
// through the JavaScript view (page.js, Module.view), which draws them from
// the layout table handed over by PageBuild and runs PageRun with a
// control's handler on each of its events. No handler step lives here or in
// the JavaScript: both only show and report.
//
// The browser's clipboard answers later (a promise): CopyToClipboard starts
// the copy, refusing at once where the page has no clipboard at all (not a
// secure context); ShowCopiedBox shows the box once the copy has succeeded,
// and a copy that the browser refuses shows the error box instead
// (PageClipboardRefused), never the success box; either way the box says,
// after the system's "Cannot open clipboard.", in Chinese what happened and
// what the user can do instead (UPageView.cpp).

#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <string_view>

#include "UFrmMainLayout.h"
#include "UFrmMainLogic.h"
#include "UPageView.h"
#include "UPickerTyping.h"

// clang-format off
EM_JS(double, JsPickerValue, (const char* Name), { return Module.view.pickerValue(UTF8ToString(Name)); });
EM_JS(void, JsSetPickerValue, (const char* Name, double Value), {
  Module.view.setPickerValue(UTF8ToString(Name), Value);
});
EM_JS(void, JsRestoreDefaultCursor, (), { Module.view.restoreDefaultCursor(); });
EM_JS(double, JsNow, (), { return Module.view.now(); });
EM_JS(void, JsSetPickerRange, (int FirstYear, int FirstMonth, int FirstDay, int LastYear, int LastMonth, int LastDay), {
  Module.view.setPickerRange({ y: FirstYear, mo: FirstMonth, d: FirstDay }, { y: LastYear, mo: LastMonth, d: LastDay });
});
// clang-format on

namespace {

std::string Zero(std::string_view Text) { return std::string(Text); }

class TFrmMainWeb final : public TPageView<TFrmMainView> {
 public:
  TDateTime PickerValue(const TControlLayout& Picker) const override {
    return JsPickerValue(Zero(Picker.Name).c_str());
  }
  void SetPickerValue(const TControlLayout& Picker, TDateTime Value) override {
    JsSetPickerValue(Zero(Picker.Name).c_str(), Value);
  }
  void RestoreDefaultCursor() override { JsRestoreDefaultCursor(); }
  TDateTime Now() const override { return JsNow(); }
};

struct TPage {
  TFrmMainWeb View;
  TFrmMainLogic Logic{View};
  // The keys typed into each picker, taken as every window takes them.
  TPickerTyping DateTyping{FrmMainLayout("DateTimePicker1").Caption};
  TPickerTyping TimeTyping{FrmMainLayout("DateTimePicker2").Caption};
};

/// A picker's parts between the page and PagePickerKey: year, month, day, hour, minute, second.
int PickerFields[6];

std::unique_ptr<TPage> Page;

}  // namespace

extern "C" {

/// Draws the window from the layout table, its pickers holding the one range
/// of every window, then runs FormCreate; the date picker takes the keyboard.
EMSCRIPTEN_KEEPALIVE void PageBuild() {
  Page = std::make_unique<TPage>();
  JsSetPickerRange(PickerFirstDay.Year, PickerFirstDay.Month, PickerFirstDay.Day, PickerLastDay.Year,
                   PickerLastDay.Month, PickerLastDay.Day);
  PageAddWindow(FrmMainControls, FrmMainCaption, FrmMainClientWidth, FrmMainClientHeight);
  Page->Logic.Run(TFrmMainHandler::FormCreate);
  PageFocusFirst();
}

/// Runs the handler a control's event names (a TFrmMainHandler).
EMSCRIPTEN_KEEPALIVE void PageRun(int Handler) {
  if (Page) Page->Logic.Run(static_cast<TFrmMainHandler>(Handler));
}

/// The parts of a picker's value, which PagePickerKey reads and writes.
EMSCRIPTEN_KEEPALIVE int* PagePickerFields() { return PickerFields; }

/// A key for picker 0 (the date) or 1 (the time): a character typed (its
/// UTF-16 code), -1 Right, -2 Left, -3 the value changed another way, or
/// -4 - N a click into part N, -100 Up, -101 Down; 8 is Backspace. Answers the part selected after it, plus 256
/// when the value in PagePickerFields changed.
EMSCRIPTEN_KEEPALIVE int PagePickerKey(int Picker, int Key) {
  if (!Page) return 0;
  TPickerTyping& Typing = Picker == 0 ? Page->DateTyping : Page->TimeTyping;
  TPickerFields Value{PickerFields[0], PickerFields[1], PickerFields[2],
                      PickerFields[3], PickerFields[4], PickerFields[5]};
  bool Changed = false;
  if (Key == -100 || Key == -101) {
    Changed = Typing.Step(Key == -100 ? 1 : -1, Value);
  } else if (Key == -1) {
    Typing.Next();
  } else if (Key == -2) {
    Typing.Previous();
  } else if (Key == -3) {
    Typing.Forget();
  } else if (Key <= -4) {
    Typing.Select(-4 - Key);
  } else if (Key <= 0xFFFF) {  // a character (a UTF-16 code unit)
    const auto Char = static_cast<char16_t>(Key);
    if (Char == u'\b')
      Changed = Typing.Backspace(Value);
    else if (TPickerTyping::IsDigit(Char))
      Changed = Typing.Digit(Char, Value);
    else if (Typing.IsSeparator(Char))
      Typing.Next();
  }
  const int Fields[6] = {Value.Year, Value.Month, Value.Day, Value.Hour, Value.Minute, Value.Second};
  for (int I = 0; I < 6; ++I) PickerFields[I] = Fields[I];
  return Typing.Selected() + (Changed ? 256 : 0);
}

}  // extern "C"
