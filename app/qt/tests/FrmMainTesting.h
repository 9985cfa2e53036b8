#pragma once
// What the window's Qt tests share: a closer of message boxes that remembers
// what each said, the fake clipboard and browser (FakeShell.h), and a lookup
// of a control by its name.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "FakeShell.h"

// Closes every message box as soon as it is shown, with the keyboard as a
// user would, and remembers what it said.
class TBoxCloser {
 public:
  struct TBox {
    QString Title, Text;
    QMessageBox::Icon Icon;
    int Buttons;
    QString ButtonText;  // the first button's
  };
  std::vector<TBox> Seen;

  TBoxCloser() {
    Timer.setInterval(0);
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (Box == nullptr) return;
      const QList<QAbstractButton*> Buttons = Box->buttons();
      Seen.push_back({Box->windowTitle(), Box->text(), Box->icon(), static_cast<int>(Buttons.size()),
                      Buttons.isEmpty() ? QString() : Buttons.front()->text()});
      QTest::keyClick(Box, Qt::Key_Return);
    });
    Timer.start();
  }

 private:
  QTimer Timer;
};

template <class T>
T* Find(const QWidget& Window, const char* Name) {
  auto* Control = Window.findChild<T*>(QString::fromLatin1(Name));
  if (Control == nullptr) qFatal("no control %s", Name);
  return Control;
}
