// The window from the keyboard, as on Windows: Enter on a focused copy button
// clicks it, F4 and Alt+Down open the date picker's calendar, Left and Right
// move between the pickers' parts, and a click into a part selects it so that
// digits typed replace it. Qt Test key and mouse events on the real widgets.
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "FrmMainTesting.h"
#include "UFrmMainQt.h"

namespace {

QString Q(const char16_t* Text) { return QString::fromUtf16(Text); }

QLineEdit* TextOf(QDateTimeEdit* Picker) { return Picker->findChild<QLineEdit*>(); }

// Where a click lands on the middle of the character at Index of the picker's
// text: the first point the line edit reads as the place after it.
QPoint PointAt(QDateTimeEdit* Picker, int Index) {
  QLineEdit* Text = TextOf(Picker);
  const int Y = Text->height() / 2;
  for (int X = 0; X < Text->width(); ++X)
    if (Text->cursorPositionAt(QPoint(X, Y)) == Index + 1) return {X, Y};
  qFatal("no point for character %d", Index);
}

struct TPickerCase {
  const char* Name;
  QDateTime Value;
  QStringList Parts;  // the texts of its parts, first to last
  QList<int> Starts;  // where each part begins in the picker's text
  QStringList Typed;  // digits typed into each part
};

}  // namespace

class FrmMainKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void copyButtons_enterClicksTheFocusedButton_data();
  void copyButtons_enterClicksTheFocusedButton();
  void datePicker_f4AndAltDownOpenTheCalendar_data();
  void datePicker_f4AndAltDownOpenTheCalendar();
  void timePicker_altDownStillStepsDown();
  void pickers_leftAndRightMoveBetweenTheParts_data();
  void pickers_leftAndRightMoveBetweenTheParts();
  void pickers_aClickSelectsThePartAndDigitsReplaceIt_data();
  void pickers_aClickSelectsThePartAndDigitsReplaceIt();
};

void FrmMainKeyboardTest::copyButtons_enterClicksTheFocusedButton_data() {
  QTest::addColumn<QString>("Button");
  QTest::addColumn<QString>("Field");
  QTest::addColumn<int>("Key");
  QTest::addColumn<int>("Modifiers");
  const char* const Pairs[][2] = {
      {"BtnCopy1", "TxtDate1"}, {"BtnCopy2", "TxtDate2"}, {"BtnCopy3", "TxtTime1"}, {"BtnCopy4", "TxtTime2"}};
  for (const auto& Pair : Pairs) {
    const QString Button = QString::fromLatin1(Pair[0]), Field = QString::fromLatin1(Pair[1]);
    QTest::addRow("%s Return", Pair[0]) << Button << Field << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::addRow("%s keypad Enter", Pair[0]) << Button << Field << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::addRow("%s Space", Pair[0]) << Button << Field << int(Qt::Key_Space) << int(Qt::NoModifier);
  }
}

void FrmMainKeyboardTest::copyButtons_enterClicksTheFocusedButton() {
  QFETCH(QString, Button);
  QFETCH(QString, Field);
  QFETCH(int, Key);
  QFETCH(int, Modifiers);
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowActive(&Window));
  auto* Focused = Window.findChild<QPushButton*>(Button);
  Focused->setFocus();
  QGuiApplication::clipboard()->setText(QStringLiteral("earlier content"));
  TBoxCloser Boxes;
  QTest::keyClick(Focused, Qt::Key(Key), Qt::KeyboardModifiers(Modifiers));
  QCOMPARE(QGuiApplication::clipboard()->text(), Window.findChild<QLineEdit*>(Field)->text());
  QCOMPARE(Boxes.Seen.size(), std::size_t{1});  // one click, one success box
  QCOMPARE(Boxes.Seen[0].Text, Q(u"恭喜，复制成功！"));
}

void FrmMainKeyboardTest::datePicker_f4AndAltDownOpenTheCalendar_data() {
  QTest::addColumn<int>("Key");
  QTest::addColumn<int>("Modifiers");
  QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
  QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
  QTest::newRow("Alt+keypad Down") << int(Qt::Key_Down) << int(Qt::AltModifier | Qt::KeypadModifier);
}

void FrmMainKeyboardTest::datePicker_f4AndAltDownOpenTheCalendar() {
  QFETCH(int, Key);
  QFETCH(int, Modifiers);
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowActive(&Window));
  auto* Picker = Find<QDateEdit>(Window, "DateTimePicker1");
  Picker->setDate(QDate(2012, 10, 28));
  Picker->setFocus();
  Picker->setSelectedSection(QDateTimeEdit::DaySection);  // where Down alone would lower the day
  const QSignalSpy Changes(Picker, &QDateTimeEdit::dateTimeChanged);
  QTest::keyClick(Picker, Qt::Key(Key), Qt::KeyboardModifiers(Modifiers));
  QCalendarWidget* Calendar = Picker->calendarWidget();
  QTRY_VERIFY(Calendar->isVisible());
  QCOMPARE(Picker->date(), QDate(2012, 10, 28));
  QCOMPARE(Changes.count(), 0);
  QCOMPARE(Calendar->selectedDate(), QDate(2012, 10, 28));
  // The calendar has the keyboard: the next day, chosen with Return.
  QWidget* Days = QApplication::focusWidget();
  QVERIFY(Days != nullptr && Calendar->isAncestorOf(Days));
  QTest::keyClick(Days, Qt::Key_Right);
  QTest::keyClick(Days, Qt::Key_Return);
  QTRY_VERIFY(!Calendar->isVisible());
  QCOMPARE(Picker->date(), QDate(2012, 10, 29));
  QCOMPARE(Find<QLineEdit>(Window, "TxtDate2")->text(), Q(u"贰零壹贰年零壹拾月贰拾玖日"));
}

void FrmMainKeyboardTest::timePicker_altDownStillStepsDown() {
  // The time picker has no calendar: its keys are the arrows' as before.
  TFrmMain Window;
  Window.show();
  auto* Picker = Find<QDateTimeEdit>(Window, "DateTimePicker2");
  Picker->setTime(QTime(9, 5, 7));
  Picker->setFocus();
  Picker->setSelectedSection(QDateTimeEdit::MinuteSection);
  QTest::keyClick(Picker, Qt::Key_F4);
  QCOMPARE(Picker->time(), QTime(9, 5, 7));
  QTest::keyClick(Picker, Qt::Key_Down);
  QCOMPARE(Picker->time(), QTime(9, 4, 7));
  QCOMPARE(Find<QLineEdit>(Window, "TxtTime1")->text(), Q(u"玖时肆分柒秒"));
}

namespace {

QList<TPickerCase> PickerCases() {
  return {
      {"DateTimePicker1",
       QDateTime(QDate(2012, 10, 28), QTime(12, 0), Qt::UTC),
       {QStringLiteral("2012"), QStringLiteral("10"), QStringLiteral("28")},
       {0, 6, 10},
       {QStringLiteral("1987"), QStringLiteral("03"), QStringLiteral("05")}},
      {"DateTimePicker2",
       QDateTime(QDate(2012, 10, 28), QTime(9, 5, 7), Qt::UTC),
       {QStringLiteral("09"), QStringLiteral("05"), QStringLiteral("07")},
       {0, 4, 8},
       {QStringLiteral("23"), QStringLiteral("59"), QStringLiteral("31")}},
  };
}

// The value after Typed[Part] has replaced that part of Value.
QDateTime Replaced(const QDateTime& Value, bool IsDate, int Part, int Typed) {
  const QDate D = Value.date();
  const QTime T = Value.time();
  if (IsDate) {
    const int Fields[] = {Part == 0 ? Typed : D.year(), Part == 1 ? Typed : D.month(), Part == 2 ? Typed : D.day()};
    return QDateTime(QDate(Fields[0], Fields[1], Fields[2]), T, Qt::UTC);
  }
  const int Fields[] = {Part == 0 ? Typed : T.hour(), Part == 1 ? Typed : T.minute(), Part == 2 ? Typed : T.second()};
  return QDateTime(D, QTime(Fields[0], Fields[1], Fields[2]), Qt::UTC);
}

}  // namespace

void FrmMainKeyboardTest::pickers_leftAndRightMoveBetweenTheParts_data() {
  QTest::addColumn<int>("Case");
  QTest::newRow("date") << 0;
  QTest::newRow("time") << 1;
}

void FrmMainKeyboardTest::pickers_leftAndRightMoveBetweenTheParts() {
  QFETCH(int, Case);
  const TPickerCase C = PickerCases()[Case];
  TFrmMain Window;
  Window.show();
  auto* Picker = Find<QDateTimeEdit>(Window, C.Name);
  Picker->setDateTime(C.Value);
  Picker->setFocus();
  Picker->setSelectedSection(Picker->sectionAt(0));
  QCOMPARE(TextOf(Picker)->selectedText(), C.Parts[0]);
  // Right: each part in turn, selected whole, from the last round to the first.
  for (int Step = 1; Step <= 4; ++Step) {
    QTest::keyClick(Picker, Qt::Key_Right);
    QCOMPARE(TextOf(Picker)->selectedText(), C.Parts[Step % 3]);
    QCOMPARE(Picker->currentSectionIndex(), Step % 3);
  }
  // Left: back again (from the month or minute), from the first round to the last.
  for (int Step = 1; Step <= 4; ++Step) {
    QTest::keyClick(Picker, Qt::Key_Left);
    QCOMPARE(TextOf(Picker)->selectedText(), C.Parts[(1 - Step + 6) % 3]);
  }
  QCOMPARE(Picker->dateTime(), C.Value);  // moving changes nothing
  // Each part reached with Right takes the digits typed in place of its own.
  // (Qt then moves on to the next part by itself once a part is full.)
  QDateTime Expected = C.Value;
  for (int Part = 0; Part < 3; ++Part) {
    Picker->setSelectedSection(Picker->sectionAt(0));
    for (int Step = 0; Step < Part; ++Step) QTest::keyClick(Picker, Qt::Key_Right);
    QTest::keyClicks(Picker, C.Typed[Part]);
    Expected = Replaced(Expected, Case == 0, Part, C.Typed[Part].toInt());
    QCOMPARE(Picker->dateTime(), Expected);
  }
}

void FrmMainKeyboardTest::pickers_aClickSelectsThePartAndDigitsReplaceIt_data() {
  QTest::addColumn<int>("Case");
  QTest::addColumn<int>("Part");
  for (int Part = 0; Part < 3; ++Part) {
    QTest::addRow("date part %d", Part) << 0 << Part;
    QTest::addRow("time part %d", Part) << 1 << Part;
  }
}

void FrmMainKeyboardTest::pickers_aClickSelectsThePartAndDigitsReplaceIt() {
  QFETCH(int, Case);
  QFETCH(int, Part);
  const TPickerCase C = PickerCases()[Case];
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowActive(&Window));
  auto* Picker = Find<QDateTimeEdit>(Window, C.Name);
  Picker->setDateTime(C.Value);
  Picker->setFocus();
  const int Other = (Part + 1) % 3;  // start from another part, nothing of this one selected
  Picker->setSelectedSection(Picker->sectionAt(Other));
  // One click on the part's last digit.
  const QPoint At = PointAt(Picker, C.Starts[Part] + static_cast<int>(C.Parts[Part].size()) - 1);
  Picker->setSelectedSection(Picker->sectionAt(Other));
  QTest::mouseClick(TextOf(Picker), Qt::LeftButton, {}, At);
  QCOMPARE(Picker->currentSectionIndex(), Part);
  QCOMPARE(TextOf(Picker)->selectedText(), C.Parts[Part]);
  QTest::keyClicks(Picker, C.Typed[Part]);
  QCOMPARE(Picker->dateTime(), Replaced(C.Value, Case == 0, Part, C.Typed[Part].toInt()));
}

QTEST_MAIN(FrmMainKeyboardTest)
#include "frmmain_keyboard_test.moc"
