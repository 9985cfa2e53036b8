// daxie: the application object, its title and top-level error handler, the
// main window (whose creation event fills all four fields), the event loop.
#include "UApplication.h"
#include "UFrmMain.h"

#include <QIcon>

int main(int argc, char* argv[]) {
  TApplication Application(argc, argv);
  QIcon Icon(QStringLiteral(":/calendar-48.png"));
  Icon.addFile(QStringLiteral(":/calendar-32.png"));
  Application.setWindowIcon(Icon);

  TFrmMain FrmMain;
  FrmMain.show();
  return Application.exec();  // ends when the main window is closed
}
