// daxie-rmb, the amount window: the application object, the command line
// (--help and --version, with or without a display), the window, the event
// loop; SIGTERM ends that loop as closing the window does.
#include <QIcon>
#include <QPixmap>
#include <QtGlobal>

#include "UApplicationQt.h"
#include "UCommandLine.h"
#include "UFrmRmbQt.h"
#include "UPngImage.h"
#include "UTerminateSignal.h"

namespace {

int Run(int argc, char* argv[], bool& Terminated) {
  const bool Headless = NoDisplayAtHand(argc, argv);
  if (Headless) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication Application(argc, argv, DAXIE_RMB_APP_ID);
  if (const std::optional<int> Exit = ReadCommandLine(Application.arguments(), TProgram::Rmb)) return *Exit;
  if (Headless) return RefuseWindowWithoutDisplay(Application.arguments());
  QIcon Icon;
  for (const QString& Path : {QStringLiteral(":/calendar-48.png"), QStringLiteral(":/calendar-32.png")})
    Icon.addPixmap(QPixmap::fromImage(ReadPng(Path)));
  Application.setWindowIcon(Icon);

  const TTerminateSignal Terminate;
  TFrmRmb FrmRmb;
  FrmRmb.show();
  const int Status = Application.exec();  // ends when the window is closed
  Terminated = Terminate.Received();
  return Status;
}  // the application object goes last: Qt hands a copied text to the clipboard manager here

}  // namespace

int main(int argc, char* argv[]) {
  bool Terminated = false;
  const int Status = Run(argc, argv, Terminated);
  if (Terminated) EndByTerminateSignal();
  return Status;
}
