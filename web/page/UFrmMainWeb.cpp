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
// (PageClipboardRefused), never the success box. Either way the box says,
// after the system's "Cannot open clipboard.", in Chinese what happened and
// what the user can do instead.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "TextEncoding.h"
#include "UExceptions.h"
#include "UFrmMainLayout.h"
#include "UFrmMainLogic.h"
#include "UPickerTyping.h"

// clang-format off
EM_JS(double, JsPickerValue, (const char* Name), { return Module.view.pickerValue(UTF8ToString(Name)); });
EM_JS(void, JsSetPickerValue, (const char* Name, double Value), {
  Module.view.setPickerValue(UTF8ToString(Name), Value);
});
EM_JS(char*, JsFieldText, (const char* Name), {
  const text = Module.view.fieldText(UTF8ToString(Name));
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(void, JsSetFieldText, (const char* Name, const char* Text), {
  Module.view.setFieldText(UTF8ToString(Name), UTF8ToString(Text));
});
// 0 when the copy has started; otherwise why there is no clipboard at all.
EM_JS(char*, JsCopyToClipboard, (const char* Text), {
  const refused = Module.view.copyToClipboard(UTF8ToString(Text));
  if (!refused) return 0;
  const size = lengthBytesUTF8(refused) + 1;
  const out = _malloc(size);
  stringToUTF8(refused, out, size);
  return out;
});
EM_JS(void, JsShowCopiedBox, (const char* Caption, const char* Text), {
  Module.view.showCopiedBox(UTF8ToString(Caption), UTF8ToString(Text));
});
EM_JS(void, JsShowErrorBox, (const char* Caption, const char* Text), {
  Module.view.showErrorBox(UTF8ToString(Caption), UTF8ToString(Text));
});
EM_JS(void, JsRestoreDefaultCursor, (), { Module.view.restoreDefaultCursor(); });
EM_JS(void, JsOpenUrl, (const char* Address), { Module.view.openUrl(UTF8ToString(Address)); });
EM_JS(double, JsNow, (), { return Module.view.now(); });
EM_JS(void, JsSetPickerRange, (int FirstYear, int FirstMonth, int FirstDay, int LastYear, int LastMonth, int LastDay), {
  Module.view.setPickerRange({ y: FirstYear, mo: FirstMonth, d: FirstDay }, { y: LastYear, mo: LastMonth, d: LastDay });
});
EM_JS(void, JsAddWindow, (const char* Caption, int Width, int Height, int FontHeight, const char* FontName,
                          const char* Title), {
  Module.view.addWindow(UTF8ToString(Caption), Width, Height, FontHeight, UTF8ToString(FontName),
                        UTF8ToString(Title));
});
EM_JS(void, JsAddControl, (const char* Name, int Kind, const char* Parent, int Left, int Top, int Width, int Height,
                           const char* Caption, int FontHeight, int Bold, int FontColour, int Colour, int Cursor,
                           int TabOrder, int Handler, int Align, const char* Picture, int Stretch), {
  Module.view.addControl({
    name: UTF8ToString(Name), kind: Kind, parent: UTF8ToString(Parent),
    left: Left, top: Top, width: Width, height: Height, caption: UTF8ToString(Caption),
    fontHeight: FontHeight, bold: Bold !== 0, fontColour: FontColour, colour: Colour, cursor: Cursor,
    tabOrder: TabOrder, handler: Handler, align: Align, picture: UTF8ToString(Picture), stretch: Stretch !== 0,
  });
});
// clang-format on

namespace {

std::string Utf8(std::u16string_view Text) { return WideToUtf8(Text); }
std::string Zero(std::string_view Text) { return std::string(Text); }

/// The error a copy meets where the browser keeps the clipboard from the page, as the desktop names it.
constexpr char ClipboardError[] = "Cannot open clipboard";
/// What the error box says after it: what happened, and what to do instead.
constexpr std::u16string_view ClipboardRefusedText =
    u"浏览器没有允许本页写入剪贴板。请选中要复制的文字，再按 Ctrl+C 复制。";

class TFrmMainWeb final : public TFrmMainView {
 public:
  TDateTime PickerValue(const TControlLayout& Picker) const override {
    return JsPickerValue(Zero(Picker.Name).c_str());
  }
  void SetPickerValue(const TControlLayout& Picker, TDateTime Value) override {
    JsSetPickerValue(Zero(Picker.Name).c_str(), Value);
  }
  std::string FieldText(const TControlLayout& Field) const override {
    char* Text = JsFieldText(Zero(Field.Name).c_str());
    std::string Out(Text);
    std::free(Text);
    return Out;
  }
  void SetFieldText(const TControlLayout& Field, const std::string& Text) override {
    JsSetFieldText(Zero(Field.Name).c_str(), Text.c_str());
  }
  void CopyToClipboard(const std::string& Text) override {
    char* Refused = JsCopyToClipboard(Text.c_str());
    if (Refused == nullptr) return;
    std::free(Refused);
    throw std::runtime_error(ClipboardError);
  }
  void ShowCopiedBox() override { JsShowCopiedBox(Utf8(CopiedBoxCaption).c_str(), Utf8(CopiedBoxText).c_str()); }
  void ShowErrorBox(std::u16string_view Text) override {
    std::u16string Shown(Text);
    if (Shown == ExceptionMessageText(Utf8ToWide(ClipboardError))) (Shown += u'\n') += ClipboardRefusedText;
    JsShowErrorBox(Utf8(ApplicationTitle).c_str(), Utf8(Shown).c_str());
  }
  void RestoreDefaultCursor() override { JsRestoreDefaultCursor(); }
  void OpenUrl(const std::string& Address) override { JsOpenUrl(Address.c_str()); }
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

// An exception that reaches the toolkit's code elsewhere; the page has none, but
// the logic's error handling links against it.
void ShowException(std::string_view Message) {
  JsShowErrorBox(Utf8(ApplicationTitle).c_str(), Utf8(ExceptionMessageText(Utf8ToWide(Message))).c_str());
}

extern "C" {

/// Draws the window from the layout table, then runs FormCreate.
EMSCRIPTEN_KEEPALIVE void PageBuild() {
  Page = std::make_unique<TPage>();
  JsAddWindow(Utf8(FrmMainCaption).c_str(), FrmMainClientWidth, FrmMainClientHeight, FrmMainFontHeight,
              Utf8(FrmMainFontName).c_str(), Utf8(ApplicationTitle).c_str());
  JsSetPickerRange(PickerFirstDay.Year, PickerFirstDay.Month, PickerFirstDay.Day, PickerLastDay.Year,
                   PickerLastDay.Month, PickerLastDay.Day);
  for (const TControlLayout& C : FrmMainControls) {
    JsAddControl(Zero(C.Name).c_str(), static_cast<int>(C.Kind), Zero(C.Parent).c_str(), C.Bounds.Left, C.Bounds.Top,
                 C.Bounds.Width, C.Bounds.Height, Utf8(C.Caption).c_str(), C.FontHeight, C.Bold ? 1 : 0,
                 static_cast<int>(C.FontColour), static_cast<int>(C.Colour), static_cast<int>(C.Cursor), C.TabOrder,
                 static_cast<int>(C.Handler), static_cast<int>(C.Align), Zero(C.Picture).c_str(), C.Stretch ? 1 : 0);
  }
  Page->Logic.Run(TFrmMainHandler::FormCreate);
}

/// Runs the handler a control's event names (a TFrmMainHandler).
EMSCRIPTEN_KEEPALIVE void PageRun(int Handler) {
  if (Page) Page->Logic.Run(static_cast<TFrmMainHandler>(Handler));
}

/// The parts of a picker's value, which PagePickerKey reads and writes.
EMSCRIPTEN_KEEPALIVE int* PagePickerFields() { return PickerFields; }

/// A key for picker 0 (the date) or 1 (the time): a character typed (its
/// UTF-16 code), -1 Right, -2 Left, -3 the value changed another way, or
/// -4 - N a click into part N; 8 is Backspace. Answers the part selected after it, plus 256
/// when the value in PagePickerFields changed.
EMSCRIPTEN_KEEPALIVE int PagePickerKey(int Picker, int Key) {
  if (!Page) return 0;
  TPickerTyping& Typing = Picker == 0 ? Page->DateTyping : Page->TimeTyping;
  TPickerFields Value{PickerFields[0], PickerFields[1], PickerFields[2],
                      PickerFields[3], PickerFields[4], PickerFields[5]};
  bool Changed = false;
  if (Key == -1) {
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

/// A copy the browser refused after it had started: the error box, as a busy clipboard gives it.
EMSCRIPTEN_KEEPALIVE void PageClipboardRefused() {
  if (Page) Page->View.ShowErrorBox(ExceptionMessageText(Utf8ToWide(ClipboardError)));
}

}  // extern "C"
