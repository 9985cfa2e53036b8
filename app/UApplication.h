#pragma once
// The application object: its title and its top-level error handler. An error
// that a handler does not catch ends that handler and is shown in the error box
// (the message with the full-stop rule, the title as caption, a stop icon and
// OK); the program then goes on serving events.

#include <QApplication>
#include <QString>
#include <exception>
#include <string_view>

#include "UFrmMainLayout.h"

/// The error box's text: Message with a full stop added when its last character
/// sorts after "." ("Cannot open clipboard" -> "Cannot open clipboard.").
QString ExceptionMessageText(const QString& Message);

/// Shows the error box for Message, a narrow text in the thread's locale encoding.
void ShowException(std::string_view Message);

/// Runs Handler; an exception escaping it goes to the error box, so no
/// exception ever travels through Qt's own code.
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

class TApplication : public QApplication {
 public:
  /// Initialises the application and sets its title.
  TApplication(int& Argc, char** Argv);
  /// The last line of defence for event handlers outside HandleExceptions.
  bool notify(QObject* Receiver, QEvent* Event) override;
};
