// A second reference for the start-up benchmark: the bare window with one line
// of Chinese text, so the share of Qt's font set-up (fontconfig and a CJK face)
// can be told apart from daxie's own.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication Application(argc, argv);
  QWidget Window;
  Window.setFixedSize(600, 397);
  QLabel Text(QStringLiteral("欢迎使用楠舟日期大写转换器"), &Window);
  Window.show();
  return Application.exec();
}
