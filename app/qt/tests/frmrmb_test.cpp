// The amount window on Qt, typed into with Qt Test keys on the real widgets:
// each keystroke spells the figures it leaves (never the ones before it), a
// figure that does not read empties both texts and names its character, a
// written amount typed into the read-back field is compared with the
// figures, the keyboard walks figures, copy buttons and read-back field with
// Enter clicking a copy button, and the longest amounts show whole.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "FrmMainTesting.h"
#include "TextEncoding.h"
#include "UCommonServices.h"
#include "UFrmRmbQt.h"
#include "UNumeralEdit.h"

namespace {

QString Q(const char16_t* Text) { return QString::fromUtf16(Text); }

// Text as a Chinese input method gives it: committed, one character at a time.
void Commit(QWidget* Field, const QString& Text) {
  for (const QChar C : Text) {
    QInputMethodEvent Event;
    Event.setCommitString(QString(C));
    QApplication::sendEvent(Field, &Event);
  }
}

}  // namespace

class FrmRmbTest : public QObject {
  Q_OBJECT

 private slots:
  void typing_eachKeystrokeSpellsTheFiguresItLeaves();
  void figuresThatDoNotRead_leaveNoTextToCopy();
  void readBack_comparesWithTheFigures();
  void pastedCells_readAsOneLine();
  void keyboard_walksFiguresCopiesAndReadBack();
  void longestAmounts_showWhole();
  void everyMessage_fitsItsLine();
};

void FrmRmbTest::typing_eachKeystrokeSpellsTheFiguresItLeaves() {
  TFrmRmb Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  auto* Figure = Find<QLineEdit>(Window, "TxtFigure");
  auto* Plain = Find<QLineEdit>(Window, "TxtRmb1");
  auto* Guarded = Find<QLineEdit>(Window, "TxtRmb2");
  // What the fields hold after each key of 107000.5, then two Backspaces.
  const struct {
    char Key;  // '\b' Backspace
    const char16_t* Plain;
    const char16_t* Guarded;
  } Steps[] = {
      {'1', u"壹元整", u"壹元整"},
      {'0', u"壹拾元整", u"壹拾元整"},
      {'7', u"壹佰零柒元整", u"壹佰零柒元整"},
      {'0', u"壹仟零柒拾元整", u"壹仟零柒拾元整"},
      {'0', u"壹万零柒佰元整", u"壹万零柒佰元整"},
      {'0', u"壹拾万柒仟元整", u"壹拾万零柒仟元整"},
      {'.', u"", u""},  // a point without its digit does not read
      {'5', u"壹拾万柒仟元零伍角整", u"壹拾万零柒仟元零伍角整"},
      {'\b', u"", u""},
      {'\b', u"壹拾万柒仟元整", u"壹拾万零柒仟元整"},
  };
  for (const auto& Step : Steps) {
    if (Step.Key == '\b')
      QTest::keyClick(Figure, Qt::Key_Backspace);
    else
      QTest::keyClick(Figure, Step.Key);
    QCOMPARE(Plain->text(), Q(Step.Plain));
    QCOMPARE(Guarded->text(), Q(Step.Guarded));
  }
  // Full-width figures from a Chinese input method, as typed text.
  Figure->clear();
  Commit(Figure, Q(u"￥１２３４．５６"));
  QCOMPARE(Plain->text(), Q(u"壹仟贰佰叁拾肆元伍角陆分"));
  QCOMPARE(Find<QLabel>(Window, "TxtMessage")->text(), QString());
}

void FrmRmbTest::figuresThatDoNotRead_leaveNoTextToCopy() {
  TFakeShell Shell;
  const TShellServicesOverride Fake(Shell);
  TBoxCloser Boxes;
  TFrmRmb Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  auto* Figure = Find<QLineEdit>(Window, "TxtFigure");
  QTest::keyClicks(Figure, QStringLiteral("12x"));
  QCOMPARE(Find<QLineEdit>(Window, "TxtRmb1")->text(), QString());
  QCOMPARE(Find<QLineEdit>(Window, "TxtRmb2")->text(), QString());
  QVERIFY2(Find<QLabel>(Window, "TxtMessage")->text().startsWith(Q(u"第3个字“x”")),
           qPrintable(Find<QLabel>(Window, "TxtMessage")->text()));
  QTest::mouseClick(Find<QPushButton>(Window, "BtnCopy1"), Qt::LeftButton);
  QCOMPARE(Shell.Held, std::string());  // the empty field, not the 壹拾贰元整 of "12"
}

void FrmRmbTest::readBack_comparesWithTheFigures() {
  TFrmRmb Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  auto* Read = Find<QLineEdit>(Window, "TxtRead");
  auto* Answer = Find<QLineEdit>(Window, "TxtReadValue");
  QTest::keyClicks(Find<QLineEdit>(Window, "TxtFigure"), QStringLiteral("107000"));
  Commit(Read, Q(u"壹拾万零柒仟元整"));
  QCOMPARE(Answer->text(), Q(u"107000.00，与小写金额相符"));
  QTest::keyClick(Read, Qt::Key_Backspace);
  QVERIFY2(Answer->text().startsWith(Q(u"无法识别：")), qPrintable(Answer->text()));
  Read->clear();
  Commit(Read, Q(u"拾万零柒仟元整"));
  QVERIFY2(Answer->text().startsWith(Q(u"注意：第1个字“拾”")), qPrintable(Answer->text()));
  // New figures compare again with the text already there.
  Read->setText(Q(u"壹拾万零柒仟元整"));
  QTest::keyClick(Find<QLineEdit>(Window, "TxtFigure"), '1');
  QCOMPARE(Answer->text(), Q(u"107000.00，与小写金额不符"));
}

// A cell copied from a spreadsheet comes with its line break (CR LF, or LF):
// pasted into either entry it reads as the one line it is, as in the page's
// field, and the cursor stays after what was pasted.
void FrmRmbTest::pastedCells_readAsOneLine() {
  TFrmRmb Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  auto* Figure = Find<QLineEdit>(Window, "TxtFigure");
  auto* Read = Find<QLineEdit>(Window, "TxtRead");
  for (const char16_t* Break : {u"\r\n", u"\n", u"\r"}) {
    Figure->clear();
    Read->clear();
    QGuiApplication::clipboard()->setText(Q(u"1,234.56") + Q(Break));
    QTest::keyClick(Figure, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Figure->text(), Q(u"1,234.56"));
    QCOMPARE(Find<QLabel>(Window, "TxtMessage")->text(), QString());
    QCOMPARE(Find<QLineEdit>(Window, "TxtRmb1")->text(), Q(u"壹仟贰佰叁拾肆元伍角陆分"));
    QGuiApplication::clipboard()->setText(Q(u"壹仟贰佰叁拾肆元") + Q(Break));
    QTest::keyClick(Read, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Read->cursorPosition(), 8);
    Commit(Read, Q(u"伍角陆分"));  // typed on at the cursor
    QCOMPARE(Find<QLineEdit>(Window, "TxtReadValue")->text(), Q(u"1234.56，与小写金额相符"));
  }
  // Two lines never run together into one amount: the break between them is a blank.
  Figure->clear();
  QGuiApplication::clipboard()->setText(Q(u"12\r\n34\r\n"));
  QTest::keyClick(Figure, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(Figure->text(), Q(u"12 34"));
  QCOMPARE(Find<QLineEdit>(Window, "TxtRmb1")->text(), QString());
}

void FrmRmbTest::keyboard_walksFiguresCopiesAndReadBack() {
  TFakeShell Shell;
  const TShellServicesOverride Fake(Shell);
  TBoxCloser Boxes;
  TFrmRmb Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowActive(&Window));
  QTRY_COMPARE(QApplication::focusWidget(), Find<QWidget>(Window, "TxtFigure"));  // the keyboard at open
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("107000"));
  for (const char* Next : {"BtnCopy1", "BtnCopy2", "TxtRead", "TxtFigure"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(Next));
  }
  auto* Copy1 = Find<QPushButton>(Window, "BtnCopy1");
  auto* Copy2 = Find<QPushButton>(Window, "BtnCopy2");
  Copy1->setFocus();
  QTest::keyClick(Copy1, Qt::Key_Return);
  QCOMPARE(QString::fromStdU16String(NarrowToWide(Shell.Held)), Q(u"壹拾万柒仟元整"));
  Copy2->setFocus();
  QTest::keyClick(Copy2, Qt::Key_Space);
  QCOMPARE(QString::fromStdU16String(NarrowToWide(Shell.Held)), Q(u"壹拾万零柒仟元整"));
  QCOMPARE(Boxes.Seen.size(), std::size_t{2});
  QCOMPARE(Boxes.Seen[1].Title, Q(u"提示"));
  QCOMPARE(Boxes.Seen[1].Text, Q(u"恭喜，复制成功！"));
}

void FrmRmbTest::longestAmounts_showWhole() {
  TFrmRmb Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  auto* Figure = Find<QLineEdit>(Window, "TxtFigure");
  for (const QString& Amount : {QStringLiteral("922337203685477.58"), QStringLiteral("-922337203685477.58")}) {
    Figure->clear();
    QTest::keyClicks(Figure, Amount);
    for (const char* Name : {"TxtRmb1", "TxtRmb2"}) {
      auto* Field = Find<TNumeralEdit>(Window, Name);
      QVERIFY2(Field->text().size() >= 32, Name);
      QVERIFY2(Field->Fits(Field->text(), Field->font()), Name);
      QVERIFY(Field->font().pixelSize() >= TNumeralEdit::SmallestPixelSize);
    }
  }
}

// Each refusal and caution, the figures' under them and the read-back's in
// its field, is seen whole: the message line is as wide as its text needs,
// and the answer fits its field (a pixel smaller where it must).
void FrmRmbTest::everyMessage_fitsItsLine() {
  TFrmRmb Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  auto* Figure = Find<QLineEdit>(Window, "TxtFigure");
  auto* Message = Find<QLabel>(Window, "TxtMessage");
  for (const char16_t* Typed : {u"12x", u"1,23.4", u"1.", u"1.23456", u"922337203685478", u"¥", u"1.2349",
                                u"-922337203685477.5807x", u"９２２３３７２０３６８５４７７．５８０７"}) {
    Figure->setText(Q(Typed));
    QVERIFY2(!Message->text().isEmpty() || QString(Q(Typed)).endsWith(u'７'), qPrintable(Q(Typed)));
    QVERIFY2(Message->sizeHint().width() <= Message->width(), qPrintable(Message->text()));
  }
  auto* Read = Find<QLineEdit>(Window, "TxtRead");
  auto* Answer = Find<TNumeralEdit>(Window, "TxtReadValue");
  Figure->setText(QStringLiteral("10"));
  for (const char16_t* Written : {u"拾壹万元整", u"壹兆元整", u"壹佰万零零元整", u"壹拾万零柒仟元整x", u"壹元"}) {
    Read->setText(Q(Written));
    QVERIFY2(Answer->Fits(Answer->text(), Answer->font()), qPrintable(Answer->text()));
  }
}

QTEST_MAIN(FrmRmbTest)
#include "frmrmb_test.moc"
