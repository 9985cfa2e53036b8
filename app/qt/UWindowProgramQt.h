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
#include "UFrmRmbLayout.h"
#include "UPngImage.h"
#include "UTerminateSignal.h"

/// Runs the window TWindow of Program until it is closed; DesktopFileName names
/// its installed desktop entry, Icon its icon among the resources (":/calendar"
/// for :/calendar-48.png and :/calendar-32.png). Returns the program's exit code.
template <std::derived_from<TFormQt> TWindow>
int RunWindowProgram(int argc, char* argv[], TProgram Program, const char* DesktopFileName, const char* Icon) {
  bool Terminated = false;
  int Status = 0;
  {
    // With no display at hand Qt's offscreen platform serves the command line:
    // --help and --version print and end the program, a wrong option is
    // refused; only the window cannot open.
    const bool Headless = NoDisplayAtHand(argc, argv);
    if (Headless) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication Application(argc, argv, DesktopFileName,
                             Program == TProgram::Rmb ? FrmRmbApplicationTitle : ApplicationTitle);
    if (const std::optional<int> Exit = ReadCommandLine(Application.arguments(), Program)) return *Exit;
    if (Headless) return RefuseWindowWithoutDisplay(Application.arguments());
    QIcon Icons;
    for (const char* Size : {"-48.png", "-32.png"})
      Icons.addPixmap(QPixmap::fromImage(ReadPng(QString::fromLatin1(Icon) + QLatin1String(Size))));
    Application.setWindowIcon(Icons);

    const TTerminateSignal Terminate;
    TWindow Window;
    Window.show();
    Status = Application.exec();  // ends when the window is closed
    Terminated = Terminate.Received();
  }  // the application object goes last: Qt hands a copied text to the clipboard manager here
  if (Terminated) EndByTerminateSignal();  // whoever sent SIGTERM sees the program ended by it
  return Status;
}
