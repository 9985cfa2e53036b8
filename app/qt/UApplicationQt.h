#pragma once
// The application object of the Qt window: its title, its Chinese texts and
// the error box that ShowException (UExceptions.h) draws with Qt's message box.

#include <QApplication>
#include <string_view>

#include "UExceptions.h"
#include "UFrmMainLayout.h"

/// The error box: Text (the full stop already added), the application title
/// as caption, a stop icon and OK, over the thread's active window.
void ShowErrorText(std::u16string_view Text);

class TApplication : public QApplication {
 public:
  /// Initialises the application and sets its Title, the program's name that
  /// --version prints; DesktopFileName names its installed desktop entry (both
  /// the date window's by default).
  TApplication(int& Argc, char** Argv, const char* DesktopFileName = DAXIE_APP_ID,
               const char16_t* Title = ApplicationTitle);
  /// The last line of defence for event handlers outside HandleExceptions.
  bool notify(QObject* Receiver, QEvent* Event) override;
};
