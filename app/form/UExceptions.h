#pragma once
// The top-level error handling that every front end of the window shares. An
// error that a handler does not catch ends that handler and is shown in the
// error box (the message with the full-stop rule, the application title as
// caption, a stop icon and OK); the program then goes on serving events. The
// window's handlers reach the box through their view (TFrmMainLogic::Run);
// what runs outside them (the toolkit's event dispatch, the start-up) through
// ShowException, which each front end's application unit defines.

#include <exception>
#include <string>
#include <string_view>

/// The error box's text: Message with a full stop added when its last character
/// sorts after "." ("Cannot open clipboard" -> "Cannot open clipboard.").
inline std::u16string ExceptionMessageText(std::u16string_view Message) {
  std::u16string Text(Message);
  if (!Text.empty() && Text.back() > u'.') Text += u'.';
  return Text;
}

/// Shows the error box for Message, a narrow text in the thread's locale
/// encoding, over the thread's active window.
void ShowException(std::string_view Message);

/// Runs Handler; an exception escaping it goes to ShowBox with its narrow
/// message, so no exception ever travels through the toolkit's or the
/// system's own code.
template <class THandler, class TShowBox>
void HandleExceptions(THandler&& Handler, TShowBox&& ShowBox) noexcept {
  try {
    try {
      Handler();
    } catch (const std::exception& E) {
      ShowBox(std::string_view(E.what()));
    } catch (...) {
      ShowBox(std::string_view("Unknown error"));
    }
  } catch (...) {
    // Not even the error box could be shown; the program goes on regardless.
  }
}

/// Runs Handler; an exception escaping it goes to the error box (ShowException).
template <class THandler>
void HandleExceptions(THandler&& Handler) noexcept {
  HandleExceptions(static_cast<THandler&&>(Handler), [](std::string_view Message) { ShowException(Message); });
}
