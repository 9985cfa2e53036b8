#include "UApplicationQt.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include "TextEncoding.h"

void ShowErrorText(std::u16string_view Text) {
  QMessageBox Box(QMessageBox::Critical, QString::fromUtf16(ApplicationTitle),
                  QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size())), QMessageBox::Ok,
                  QApplication::activeWindow());
  Box.exec();
}

void ShowException(std::string_view Message) { ShowErrorText(ExceptionMessageText(NarrowToWide(Message))); }

TApplication::TApplication(int& Argc, char** Argv, const char* DesktopFileName, const char16_t* Title)
    : QApplication(Argc, Argv) {
  // The application name, not the display name: Qt would append a display
  // name to every window caption.
  setApplicationName(QString::fromUtf16(Title));
  // The name of the installed desktop entry, by which the desktop (on Wayland,
  // only by this) gives the window the menu entry's name and icon.
  setDesktopFileName(QString::fromLatin1(DesktopFileName));
  setApplicationVersion(QStringLiteral(DAXIE_VERSION));
  // The window is Chinese whatever the desktop's language, and so are Qt's
  // own texts in it: message-box buttons, the fields' context menu, the
  // calendar's month and day names. "qt" is the catalogue that takes in
  // qtbase's (and what windeployqt ships on Windows).
  const QLocale Chinese(QLocale::Chinese, QLocale::China);
  QLocale::setDefault(Chinese);
  auto* QtTexts = new QTranslator(this);
  if (QtTexts->load(Chinese, QStringLiteral("qt"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(QtTexts);
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  bool Result = false;
  HandleExceptions([&] { Result = QApplication::notify(Receiver, Event); });
  return Result;
}
