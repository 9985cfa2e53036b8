#include "UPageView.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "TextEncoding.h"
#include "UExceptions.h"

// clang-format off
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
EM_JS(void, JsOpenUrl, (const char* Address), { Module.view.openUrl(UTF8ToString(Address)); });
EM_JS(void, JsFocusFirst, (), { Module.view.focusFirst(); });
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
/// What the error box says after it: what happened, and what the user can do instead.
constexpr std::u16string_view ClipboardRefusedText =
    u"浏览器没有允许本页写入剪贴板。请选中要复制的文字，再按 Ctrl+C 复制。";

}  // namespace

void PageAddWindow(std::span<const TControlLayout> Layout, std::u16string_view Caption, int ClientWidth,
                   int ClientHeight) {
  JsAddWindow(Utf8(Caption).c_str(), ClientWidth, ClientHeight, FrmMainFontHeight, Utf8(FrmMainFontName).c_str(),
              Utf8(ApplicationTitle).c_str());
  for (const TControlLayout& C : Layout) {
    JsAddControl(Zero(C.Name).c_str(), static_cast<int>(C.Kind), Zero(C.Parent).c_str(), C.Bounds.Left, C.Bounds.Top,
                 C.Bounds.Width, C.Bounds.Height, Utf8(C.Caption).c_str(), C.FontHeight, C.Bold ? 1 : 0,
                 static_cast<int>(C.FontColour), static_cast<int>(C.Colour), static_cast<int>(C.Cursor), C.TabOrder,
                 static_cast<int>(C.Handler), static_cast<int>(C.Align), Zero(C.Picture).c_str(), C.Stretch ? 1 : 0);
  }
}

std::string PageText(std::string_view Name) {
  char* Text = JsFieldText(Zero(Name).c_str());
  std::string Out(Text);
  std::free(Text);
  return Out;
}

void PageSetText(std::string_view Name, const std::string& Text) { JsSetFieldText(Zero(Name).c_str(), Text.c_str()); }

std::string PageCopy(const std::string& Text) {
  char* Refused = JsCopyToClipboard(Text.c_str());
  if (Refused == nullptr) return {};
  std::free(Refused);  // why is the browser's own affair: the box says it in the user's words
  return ClipboardError;
}

void PageShowCopiedBox() { JsShowCopiedBox(Utf8(CopiedBoxCaption).c_str(), Utf8(CopiedBoxText).c_str()); }

void PageShowErrorBox(std::u16string_view Text) {
  std::u16string Shown(Text);
  if (Shown == ExceptionMessageText(Utf8ToWide(ClipboardError))) (Shown += u'\n') += ClipboardRefusedText;
  JsShowErrorBox(Utf8(ApplicationTitle).c_str(), Utf8(Shown).c_str());
}

void PageOpenUrl(const std::string& Address) { JsOpenUrl(Address.c_str()); }

void PageFocusFirst() { JsFocusFirst(); }

// An exception that reaches the toolkit's code elsewhere; the page has none, but
// the logic's error handling links against it.
void ShowException(std::string_view Message) { PageShowErrorBox(ExceptionMessageText(Utf8ToWide(Message))); }

extern "C" {

/// A copy the browser refused after it had started: the error box, as a busy clipboard gives it.
EMSCRIPTEN_KEEPALIVE void PageClipboardRefused() { PageShowErrorBox(ExceptionMessageText(Utf8ToWide(ClipboardError))); }

}  // extern "C"
