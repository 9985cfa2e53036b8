#pragma once
// TFormView: what every window of the program needs of its toolkit, whatever
// the window: its fields' texts, the clipboard, the two boxes and the browser.
// A window's own view (TFrmMainView, TFrmRmbView) adds what only it has. And
// the steps every window takes alike: a handler run with the error box
// behind it, and a field copied with the success box after it. No toolkit and
// no operating-system header.

#include <functional>
#include <string>
#include <string_view>

#include "UFrmMainLayout.h"

class TFormView {
 public:
  virtual ~TFormView() = default;

  /// The text Field shows. Texts are narrow, in the thread's locale encoding,
  /// as the converter gives them and the clipboard takes them.
  virtual std::string FieldText(const TControlLayout& Field) const = 0;
  /// Shows Text in Field, whole and from its first character; "" empties it.
  virtual void SetFieldText(const TControlLayout& Field, const std::string& Text) = 0;
  /// Replaces the clipboard's content with Text (TCommon::CopyToClipboard);
  /// throws, and changes nothing, when the clipboard is busy.
  virtual void CopyToClipboard(const std::string& Text) = 0;
  /// The modal box CopiedBoxText captioned CopiedBoxCaption, information icon
  /// and OK; returns when the user has closed it.
  virtual void ShowCopiedBox() = 0;
  /// The modal error box: Text, the application title as caption, a stop icon
  /// and OK; returns when the user has closed it.
  virtual void ShowErrorBox(std::u16string_view Text) = 0;
  /// Has the browser open Address (TCommon::OpenUrl); never reports a failure.
  virtual void OpenUrl(const std::string& Address) = 0;
};

/// Runs Handler: an error it does not catch ends it and goes to View's error
/// box (the message with the full-stop rule); the window then goes on.
void RunHandler(TFormView& View, const std::function<void()>& Handler) noexcept;

/// Field's text to the clipboard, then the success box; a busy clipboard
/// throws before the box.
void CopyField(TFormView& View, const TControlLayout& Field);
