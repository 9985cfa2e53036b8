// The reference for the start-up benchmark: a bare Qt window of daxie's size,
// shown and served, with nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication Application(argc, argv);
  QWidget Window;
  Window.setFixedSize(600, 397);
  Window.show();
  return Application.exec();
}
