#pragma once
// The application object of the Qt window: its title, its Chinese texts and
// the error box that ShowException (UExceptions.h) draws with Qt's message box.

#include <QApplication>

#include "UExceptions.h"
#include "UFrmMainLayout.h"

class TApplication : public QApplication {
 public:
  /// Initialises the application and sets its title.
  TApplication(int& Argc, char** Argv);
  /// The last line of defence for event handlers outside HandleExceptions.
  bool notify(QObject* Receiver, QEvent* Event) override;
};
