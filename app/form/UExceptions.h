#pragma once
// The top-level error handling that both front ends of the window share. An
// error that a handler does not catch ends that handler and is shown in the
// error box (the message with the full-stop rule, the application title as
// caption, a stop icon and OK); the program then goes on serving events. Each
// front end draws the box itself (ShowException, in its UApplication).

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

/// Runs Handler; an exception escaping it goes to the error box, so no
/// exception ever travels through the toolkit's or the system's own code.
template <class THandler>
void HandleExceptions(THandler&& Handler) noexcept {
  try {
    try {
      Handler();
    } catch (const std::exception& E) {
      ShowException(E.what());
    } catch (...) {
      ShowException("Unknown error");
    }
  } catch (...) {
    // Not even the error box could be shown; the program goes on regardless.
  }
}
