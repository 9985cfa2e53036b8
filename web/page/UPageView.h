#pragma once
// What every window's page does alike, whatever the window: the window drawn
// from its layout table by the JavaScript view (page.js, Module.view), and
// the view operations of TFormView (fields, clipboard, boxes, browser)
// reaching the page's controls through it. TPageView<TView> puts them under a
// window's own view interface; the window's page adds the rest.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "UFormView.h"
#include "UFrmMainLayout.h"

/// Draws the window Caption (ClientWidth x ClientHeight) and every control of Layout.
void PageAddWindow(std::span<const TControlLayout> Layout, std::u16string_view Caption, int ClientWidth,
                   int ClientHeight);
/// The text of the control Name (UTF-8, as the page holds it).
std::string PageText(std::string_view Name);
/// Shows UTF-8 Text in the control Name: a field whole, fitted as a window's.
void PageSetText(std::string_view Name, const std::string& Text);
/// Starts copying UTF-8 Text; why the page has no clipboard, or "" when it has started.
std::string PageCopy(const std::string& Text);
void PageShowCopiedBox();
void PageShowErrorBox(std::u16string_view Text);
void PageOpenUrl(const std::string& Address);
/// The keyboard to the control that takes focus first.
void PageFocusFirst();

template <class TView>
class TPageView : public TView {
 public:
  // Narrow texts: the page's thread encoding is UTF-8.
  std::string FieldText(const TControlLayout& Field) const override { return PageText(Field.Name); }
  void SetFieldText(const TControlLayout& Field, const std::string& Text) override { PageSetText(Field.Name, Text); }
  void CopyToClipboard(const std::string& Text) override {
    if (const std::string Refused = PageCopy(Text); !Refused.empty()) throw std::runtime_error(Refused);
  }
  void ShowCopiedBox() override { PageShowCopiedBox(); }
  void ShowErrorBox(std::u16string_view Text) override { PageShowErrorBox(Text); }
  void OpenUrl(const std::string& Address) override { PageOpenUrl(Address); }
};
