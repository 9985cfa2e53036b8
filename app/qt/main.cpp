// daxie: the application object, its title and top-level error handler, the
// command line (--help and --version, which end the program before any
// window), the main window (whose creation event fills all four fields), the
// event loop.
#include <QIcon>
#include <QPixmap>

#include "UApplicationQt.h"
#include "UCommandLine.h"
#include "UFrmMainQt.h"
#include "UPngImage.h"

int main(int argc, char* argv[]) {
  TApplication Application(argc, argv);
  if (const std::optional<int> Exit = ReadCommandLine(Application.arguments())) return *Exit;  // --help, --version
  QIcon Icon;
  for (const QString& Path : {QStringLiteral(":/calendar-48.png"), QStringLiteral(":/calendar-32.png")})
    Icon.addPixmap(QPixmap::fromImage(ReadPng(Path)));
  Application.setWindowIcon(Icon);

  TFrmMain FrmMain;
  FrmMain.show();
  return Application.exec();  // ends when the main window is closed
}
