// daxie: the application object, its title and top-level error handler, the
// command line (--help and --version, which end the program before any
// window, with or without a display), the main window (whose creation event
// fills all four fields), the event loop; SIGTERM ends that loop as closing
// the window does, so a copied text still goes to the clipboard manager.
#include <QIcon>
#include <QPixmap>
#include <QtGlobal>

#include "UApplicationQt.h"
#include "UCommandLine.h"
#include "UFrmMainQt.h"
#include "UPngImage.h"
#include "UTerminateSignal.h"

namespace {

int Run(int argc, char* argv[], bool& Terminated) {
  // With no display at hand Qt's offscreen platform serves the command line:
  // --help and --version print and end the program, a wrong option is
  // refused; only the window cannot open.
  const bool Headless = NoDisplayAtHand(argc, argv);
  if (Headless) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication Application(argc, argv);
  if (const std::optional<int> Exit = ReadCommandLine(Application.arguments())) return *Exit;  // --help, --version
  if (Headless) return RefuseWindowWithoutDisplay(Application.arguments());
  QIcon Icon;
  for (const QString& Path : {QStringLiteral(":/calendar-48.png"), QStringLiteral(":/calendar-32.png")})
    Icon.addPixmap(QPixmap::fromImage(ReadPng(Path)));
  Application.setWindowIcon(Icon);

  const TTerminateSignal Terminate;
  TFrmMain FrmMain;
  FrmMain.show();
  const int Status = Application.exec();  // ends when the main window is closed
  Terminated = Terminate.Received();
  return Status;
}  // the application object goes last: Qt hands a copied text to the clipboard manager here

}  // namespace

int main(int argc, char* argv[]) {
  bool Terminated = false;
  const int Status = Run(argc, argv, Terminated);
  if (Terminated) EndByTerminateSignal();  // whoever sent SIGTERM sees the program ended by it
  return Status;
}
