#pragma once
// The start of a window program of daxie on Qt, the same for each of its
// windows: the application object, its title and top-level error handler, the
// command line (--help and --version, which end the program before any
// window, with or without a display), the window, the event loop; SIGTERM
// ends that loop as closing the window does, so a copied text still goes to
// the clipboard manager.

#include <QIcon>
#include <QPixmap>
#include <QtGlobal>
#include <concepts>

#include "UApplicationQt.h"
#include "UCommandLine.h"
#include "UFormQt.h"
#include "UPngImage.h"
#include "UTerminateSignal.h"

/// Runs the window TWindow of Program until it is closed; DesktopFileName names
/// its installed desktop entry. Returns the program's exit code.
template <std::derived_from<TFormQt> TWindow>
int RunWindowProgram(int argc, char* argv[], TProgram Program, const char* DesktopFileName) {
  bool Terminated = false;
  int Status = 0;
  {
    // With no display at hand Qt's offscreen platform serves the command line:
    // --help and --version print and end the program, a wrong option is
    // refused; only the window cannot open.
    const bool Headless = NoDisplayAtHand(argc, argv);
    if (Headless) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication Application(argc, argv, DesktopFileName);
    if (const std::optional<int> Exit = ReadCommandLine(Application.arguments(), Program)) return *Exit;
    if (Headless) return RefuseWindowWithoutDisplay(Application.arguments());
    QIcon Icon;
    for (const QString& Path : {QStringLiteral(":/calendar-48.png"), QStringLiteral(":/calendar-32.png")})
      Icon.addPixmap(QPixmap::fromImage(ReadPng(Path)));
    Application.setWindowIcon(Icon);

    const TTerminateSignal Terminate;
    TWindow Window;
    Window.show();
    Status = Application.exec();  // ends when the window is closed
    Terminated = Terminate.Received();
  }  // the application object goes last: Qt hands a copied text to the clipboard manager here
  if (Terminated) EndByTerminateSignal();  // whoever sent SIGTERM sees the program ended by it
  return Status;
}
