// Qt's own texts in the window are Chinese, as the window's are, whatever the
// desktop's language (the suite runs under the C.UTF-8 locale): the message
// boxes' button, the fields' context menu, the calendar's month names. The
// program's own application object loads them, so it is this test's too.
#include <QAction>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "FrmMainTesting.h"
#include "UApplicationQt.h"
#include "UFrmMainQt.h"

namespace {

QString Q(const char16_t* Text) { return QString::fromUtf16(Text); }

// A menu entry as read: without its shortcut key and its mnemonic ("复制(&C)\tCtrl+C" -> "复制").
QString Entry(QString Text) {
  Text = Text.section(u'\t', 0, 0);
  Text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  return Text.remove(u'&');
}

}  // namespace

class FrmMainChineseTest : public QObject {
  Q_OBJECT

 private slots:
  void boxes_haveTheButtonQueDing();
  void fieldMenu_readsCopyAndSelectAll_data();
  void fieldMenu_readsCopyAndSelectAll();
  void calendar_namesTheMonthInChinese();
};

void FrmMainChineseTest::boxes_haveTheButtonQueDing() {
  TFrmMain Window;
  Window.show();
  TBoxCloser Boxes;
  QTest::mouseClick(Find<QPushButton>(Window, "BtnCopy1"), Qt::LeftButton);  // the success box
  TFakeShell Shell;
  Shell.Busy = true;
  const TShellServicesOverride Use(Shell);
  QTest::mouseClick(Find<QPushButton>(Window, "BtnCopy1"), Qt::LeftButton);  // the error box
  QCOMPARE(Boxes.Seen.size(), std::size_t{2});
  QCOMPARE(Boxes.Seen[0].Text, Q(u"恭喜，复制成功！"));
  QCOMPARE(Boxes.Seen[0].ButtonText, Q(u"确定"));
  QCOMPARE(Boxes.Seen[1].Icon, QMessageBox::Critical);
  QCOMPARE(Boxes.Seen[1].ButtonText, Q(u"确定"));
}

void FrmMainChineseTest::fieldMenu_readsCopyAndSelectAll_data() {
  QTest::addColumn<QString>("Field");
  for (const char* Name : {"TxtDate1", "TxtDate2", "TxtTime1", "TxtTime2"}) QTest::newRow(Name) << QString(Name);
}

void FrmMainChineseTest::fieldMenu_readsCopyAndSelectAll() {
  QFETCH(QString, Field);
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  auto* Text = Window.findChild<QLineEdit*>(Field);
  Text->setFocus();
  Text->selectAll();
  // A right click on the field, as the platform reports it.
  const QPoint At = Text->rect().center();
  QContextMenuEvent Click(QContextMenuEvent::Mouse, At, Text->mapToGlobal(At));
  QApplication::sendEvent(Text, &Click);
  QMenu* Menu = nullptr;
  QTRY_VERIFY((Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
  QStringList Entries;
  for (const QAction* Action : Menu->actions())
    if (!Action->isSeparator()) Entries << Entry(Action->text());
  Menu->close();
  QCOMPARE(Entries, (QStringList{Q(u"复制"), Q(u"全选")}));  // a read-only field: nothing to cut or paste
}

void FrmMainChineseTest::calendar_namesTheMonthInChinese() {
  TFrmMain Window;
  Window.show();
  auto* Picker = Find<QDateEdit>(Window, "DateTimePicker1");
  Picker->setDate(QDate(2012, 10, 28));
  QCalendarWidget* Calendar = Picker->calendarWidget();
  Calendar->setSelectedDate(QDate(2012, 10, 28));
  auto* Month = Calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
  QVERIFY(Month != nullptr);
  QCOMPARE(Month->text(), Q(u"十月"));
}

int main(int Argc, char** Argv) {
  TApplication Application(Argc, Argv);
  FrmMainChineseTest Test;
  return QTest::qExec(&Test, Argc, Argv);
}

#include "frmmain_chinese_test.moc"
