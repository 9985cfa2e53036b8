// daxie: the application object, its title and top-level error handler, the
// main window (whose creation event fills all four fields), the event loop.
#include "UApplication.h"
#include "UFrmMain.h"
#include "UPngImage.h"

#include <QIcon>
#include <QPixmap>

int main(int argc, char* argv[]) {
  TApplication Application(argc, argv);
  QIcon Icon;
  for (const QString& Path : {QStringLiteral(":/calendar-48.png"), QStringLiteral(":/calendar-32.png")})
    Icon.addPixmap(QPixmap::fromImage(ReadPng(Path)));
  Application.setWindowIcon(Icon);

  TFrmMain FrmMain;
  FrmMain.show();
  return Application.exec();  // ends when the main window is closed
}
