#pragma once
// The application on Win32: its title and its top-level error handler. An error
// that a handler does not catch ends that handler and is shown in the error box
// (the message with the full-stop rule, the title "桐岫大写转换器" as caption, a
// stop icon and OK); the program then goes on serving its messages.

#include <exception>
#include <string>
#include <string_view>

/// The error box's text: Message with a full stop added when its last character
/// sorts after "." ("Cannot open clipboard" -> "Cannot open clipboard.").
std::u16string ExceptionMessageText(std::u16string_view Message);

/// Shows the error box for Message, a narrow text in the thread's locale encoding,
/// over the thread's active window.
void ShowException(std::string_view Message);

/// Runs Handler; an exception escaping it goes to the error box, so no
/// exception ever travels through a window procedure.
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
