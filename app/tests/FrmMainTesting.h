#pragma once
// What the window's Qt tests share: a closer of message boxes that remembers
// what each said, a fake clipboard and browser behind TCommon's seam, and a
// lookup of a control by its name.

#include "UCommonServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

// Closes every message box as soon as it is shown, with the keyboard as a
// user would, and remembers what it said.
class TBoxCloser {
 public:
  struct TBox {
    QString Title, Text;
    QMessageBox::Icon Icon;
    int Buttons;
  };
  std::vector<TBox> Seen;

  TBoxCloser() {
    Timer.setInterval(0);
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (Box == nullptr) return;
      Seen.push_back({Box->windowTitle(), Box->text(), Box->icon(), static_cast<int>(Box->buttons().size())});
      QTest::keyClick(Box, Qt::Key_Return);
    });
    Timer.start();
  }

 private:
  QTimer Timer;
};

// A clipboard that another program may hold open, and a browser that records
// the addresses it was asked to open.
class TFakeShell final : public TShellServices {
 public:
  bool Busy = false;
  std::string Held = "earlier content";
  std::vector<std::string> Opened;
  bool SetClipboardText(const std::string& Text) override {
    if (Busy) return false;
    Held = Text;
    return true;
  }
  void OpenUrl(const std::string& Address) override { Opened.push_back(Address); }
};

template <class T>
T* Find(const QWidget& Window, const char* Name) {
  auto* Control = Window.findChild<T*>(QString::fromLatin1(Name));
  if (Control == nullptr) qFatal("no control %s", Name);
  return Control;
}
