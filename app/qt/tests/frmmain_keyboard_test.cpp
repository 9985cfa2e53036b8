// The window from the keyboard, as on Windows: Enter on a focused copy button
// clicks it, F4 and Alt+Down open the date picker's calendar, Left and Right
// move between the pickers' parts (and stay at either end), a click into a
// part selects it so that digits typed replace it, every row of the shared
// key table gives its value, the first picker has the keyboard at the start,
// and the wheel steps only the picker that has it. Qt Test key and mouse
// events on the real widgets.
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "FrmMainTesting.h"
#include "TsvTable.h"
#include "UCnDigits.h"
#include "UDateTimePicker.h"
#include "UFrmMainQt.h"
#include "UPickerTyping.h"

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
  void pickers_aClickBeforeTheWindowIsActiveKeepsItsPart_data() {
    pickers_aClickSelectsThePartAndDigitsReplaceIt_data();
  }
  void pickers_aClickBeforeTheWindowIsActiveKeepsItsPart();
  void pickers_keyTable_data();
  void pickers_keyTable();
  void pickers_anInputMethodsTextTypesAsItsKeys_data();
  void pickers_anInputMethodsTextTypesAsItsKeys();
  void pickers_theFirstHasTheKeyboardAtTheStart();
  void pickers_andTheCalendarHoldTheOneRange();
  void pickers_theWheelStepsOnlyTheFocusedPicker();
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
  // The same key on the open calendar closes it again, the value unchanged.
  QTest::keyClick(Days, Qt::Key(Key), Qt::KeyboardModifiers(Modifiers));
  QTRY_VERIFY(!Calendar->isVisible());
  QCOMPARE(Picker->date(), QDate(2012, 10, 28));
  QCOMPARE(Changes.count(), 0);
  QTest::keyClick(Picker, Qt::Key(Key), Qt::KeyboardModifiers(Modifiers));
  QTRY_VERIFY(Calendar->isVisible());
  Days = QApplication::focusWidget();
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
  // Right: each part in turn, selected whole; on the last it stays.
  for (int Step = 1; Step <= 4; ++Step) {
    QTest::keyClick(Picker, Qt::Key_Right);
    QCOMPARE(TextOf(Picker)->selectedText(), C.Parts[std::min(Step, 2)]);
    QCOMPARE(Picker->currentSectionIndex(), std::min(Step, 2));
  }
  // Left: back again; on the first it stays.
  for (int Step = 1; Step <= 4; ++Step) {
    QTest::keyClick(Picker, Qt::Key_Left);
    QCOMPARE(TextOf(Picker)->selectedText(), C.Parts[std::max(2 - Step, 0)]);
  }
  QCOMPARE(Picker->dateTime(), C.Value);  // moving changes nothing
  // Each part reached with Right takes the digits typed in place of its own,
  // and stays selected.
  QDateTime Expected = C.Value;
  for (int Part = 0; Part < 3; ++Part) {
    Picker->setSelectedSection(Picker->sectionAt(0));
    for (int Step = 0; Step < Part; ++Step) QTest::keyClick(Picker, Qt::Key_Right);
    QTest::keyClicks(Picker, C.Typed[Part]);
    Expected = Replaced(Expected, Case == 0, Part, C.Typed[Part].toInt());
    QCOMPARE(Picker->dateTime(), Expected);
    QCOMPARE(Picker->currentSectionIndex(), Part);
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

void FrmMainKeyboardTest::pickers_aClickBeforeTheWindowIsActiveKeepsItsPart() {
  QFETCH(int, Case);
  QFETCH(int, Part);
  const TPickerCase C = PickerCases()[Case];
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowActive(&Window));
  auto* Picker = Find<QDateTimeEdit>(Window, C.Name);
  Picker->setDateTime(C.Value);
  Picker->setFocus();
  const int Other = (Part + 1) % 3;  // the part the focus left from
  Picker->setSelectedSection(Picker->sectionAt(0));
  for (int Step = 0; Step < Other; ++Step) QTest::keyClick(Picker, Qt::Key_Right);
  Find<QPushButton>(Window, "BtnCopy1")->setFocus();
  // A box closed, and a click at once into Part: on X11 the press and the
  // release can reach the picker before the window is active again, and the
  // focus then comes for the window's activation, not for the click.
  Picker->setSelectedSection(Picker->sectionAt(Part));
  QFocusEvent Activated(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(Picker, &Activated);
  QCOMPARE(Picker->currentSectionIndex(), Part);
  QTest::keyClicks(Picker, C.Typed[Part]);
  QCOMPARE(Picker->dateTime(), Replaced(C.Value, Case == 0, Part, C.Typed[Part].toInt()));
}

void FrmMainKeyboardTest::pickers_keyTable_data() {
  QTest::addColumn<QString>("Picker");
  QTest::addColumn<QString>("Before");
  QTest::addColumn<int>("Part");
  QTest::addColumn<QString>("Keys");
  QTest::addColumn<QString>("After");
  for (const TTsvRow& Row : LoadTsv(DAXIE_PICKER_KEYS, 5))
    QTest::addRow("line %d: %s", Row.Line, Row[3].c_str())
        << QString::fromStdString(Row[0]) << QString::fromStdString(Row[1]) << std::stoi(Row[2])
        << QString::fromStdString(Row[3]) << QString::fromStdString(Row[4]);
}

void FrmMainKeyboardTest::pickers_keyTable() {
  QFETCH(QString, Picker);
  QFETCH(QString, Before);
  QFETCH(int, Part);
  QFETCH(QString, Keys);
  QFETCH(QString, After);
  const bool IsDate = Picker == QStringLiteral("date");
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowActive(&Window));
  auto* Edit = Find<QDateTimeEdit>(Window, IsDate ? "DateTimePicker1" : "DateTimePicker2");
  const QDate Date = IsDate ? QDate::fromString(Before, Qt::ISODate) : QDate(2020, 6, 15);
  const QTime Time = IsDate ? QTime(12, 0) : QTime::fromString(Before, Qt::ISODate);
  Edit->setDateTime(QDateTime(Date, Time, Qt::UTC));
  Edit->setFocus();
  Edit->setSelectedSection(Edit->sectionAt(Part));
  // The named keys: to the picker, or (Tab, Shift+Tab) to whatever has the focus.
  const struct {
    QString Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
  } Named[] = {{QStringLiteral("<Right>"), Qt::Key_Right, Qt::NoModifier},
               {QStringLiteral("<Left>"), Qt::Key_Left, Qt::NoModifier},
               {QStringLiteral("<Up>"), Qt::Key_Up, Qt::NoModifier},
               {QStringLiteral("<Down>"), Qt::Key_Down, Qt::NoModifier},
               {QStringLiteral("<PageUp>"), Qt::Key_PageUp, Qt::NoModifier},
               {QStringLiteral("<PageDown>"), Qt::Key_PageDown, Qt::NoModifier},
               {QStringLiteral("<Home>"), Qt::Key_Home, Qt::NoModifier},
               {QStringLiteral("<End>"), Qt::Key_End, Qt::NoModifier},
               {QStringLiteral("<BackSpace>"), Qt::Key_Backspace, Qt::NoModifier},
               {QStringLiteral("<Tab>"), Qt::Key_Tab, Qt::NoModifier},
               {QStringLiteral("<Shift+Tab>"), Qt::Key_Backtab, Qt::ShiftModifier}};
  for (qsizetype I = 0; I < Keys.size(); ++I) {
    const auto Name = std::find_if(std::begin(Named), std::end(Named),
                                   [&](const auto& N) { return Keys.mid(I, N.Name.size()) == N.Name; });
    if (Name != std::end(Named)) {
      QTest::keyClick(QApplication::focusWidget(), Name->Key, Name->Modifiers);
      if (Name->Key == Qt::Key_Tab) QVERIFY(QApplication::focusWidget() != Edit);  // the focus has gone
      if (Name->Key == Qt::Key_Backtab) QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Edit));
      I += Name->Name.size() - 1;
    } else {  // the character as a keyboard or an input method gives it
      const QChar C = Keys.at(I);
      const bool Ascii = C.unicode() < 0x80;  // a full-width ２ has no key of its own, only its text
      const auto Key = Ascii && C.isDigit() ? Qt::Key(Qt::Key_0 + C.digitValue())
                       : C == u' '          ? Qt::Key_Space
                                            : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, Edit, Key, QString(C), Qt::NoModifier);
    }
  }
  if (IsDate) {
    QCOMPARE(Edit->date().toString(Qt::ISODate), After);
    QCOMPARE(Edit->time(), Time);
  } else {
    QCOMPARE(Edit->time().toString(Qt::ISODate), After);
    QCOMPARE(Edit->date(), Date);  // a time picker's date stays as it is
  }
  // The fields follow what the picker shows (the test runs under UTF-8).
  const TDateTime Shown = DateTimeToTDateTime(Edit->dateTime());
  if (IsDate)
    QCOMPARE(Find<QLineEdit>(Window, "TxtDate2")->text(), QString::fromStdString(TCnDigits::DateToCnBank(true, Shown)));
  else
    QCOMPARE(Find<QLineEdit>(Window, "TxtTime1")->text(),
             QString::fromStdString(TCnDigits::TimeToCnUpper(true, Shown)));
}

void FrmMainKeyboardTest::pickers_anInputMethodsTextTypesAsItsKeys_data() {
  QTest::addColumn<QString>("Picker");
  QTest::addColumn<QStringList>("Commits");
  QTest::addColumn<QString>("After");
  // What a Chinese input method hands over: a text committed at once, or one
  // character at a time, and texts still being composed, which type nothing.
  QTest::newRow("full-width date at once") << "date" << QStringList{QStringLiteral("２０１２／１／５")} << "2012-01-05";
  QTest::newRow("full-width time a character at a time")
      << "time" << QStringList{QStringLiteral("１"), QStringLiteral("３"), QStringLiteral("："),
                               QStringLiteral("５"), QStringLiteral("："), QStringLiteral("７")}
      << "13:05:07";
  QTest::newRow("the format's own characters")
      << "date" << QStringList{QStringLiteral("1999年2月31日")} << "1999-02-28";
  QTest::newRow("letters type nothing") << "date" << QStringList{QStringLiteral("ｎｉａｎ"), QStringLiteral("1999")}
                                        << "1999-06-15";
  // "\b": the input method's Backspace, the character before the cursor replaced by nothing.
  QTest::newRow("its Backspace takes back a digit")
      << "date" << QStringList{QStringLiteral("2012／1"), QStringLiteral("\b"), QStringLiteral("2")} << "2012-02-15";
  QTest::newRow("its Backspace with no digit typed does nothing")
      << "time" << QStringList{QStringLiteral("\b"), QStringLiteral("\b"), QStringLiteral("7")} << "07:30:45";
}

void FrmMainKeyboardTest::pickers_anInputMethodsTextTypesAsItsKeys() {
  QFETCH(QString, Picker);
  QFETCH(QStringList, Commits);
  QFETCH(QString, After);
  const bool IsDate = Picker == QStringLiteral("date");
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowActive(&Window));
  auto* Edit = Find<QDateTimeEdit>(Window, IsDate ? "DateTimePicker1" : "DateTimePicker2");
  Edit->setDateTime(QDateTime(QDate(2020, 6, 15), QTime(12, 30, 45), Qt::UTC));
  Edit->setFocus();
  Edit->setSelectedSection(Edit->sectionAt(0));
  QVERIFY(Edit->testAttribute(Qt::WA_InputMethodEnabled));  // the input method talks to the picker
  for (const QString& Text : Commits) {
    if (Text == QStringLiteral("\b")) {
      QInputMethodEvent Back;
      Back.setCommitString(QString(), -1, 1);
      QApplication::sendEvent(Edit, &Back);
      continue;
    }
    const QDateTime Before = Edit->dateTime();
    QInputMethodEvent Composing(Text, {});  // shown as composed, not typed yet
    QApplication::sendEvent(Edit, &Composing);
    QCOMPARE(Edit->dateTime(), Before);
    QInputMethodEvent Committed;
    Committed.setCommitString(Text);
    QApplication::sendEvent(Edit, &Committed);
  }
  QCOMPARE(IsDate ? Edit->date().toString(Qt::ISODate) : Edit->time().toString(Qt::ISODate), After);
}

void FrmMainKeyboardTest::pickers_theFirstHasTheKeyboardAtTheStart() {
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowActive(&Window));
  auto* Picker = Find<QDateEdit>(Window, "DateTimePicker1");
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Picker));
  // Digits typed at once go into its year.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1999"));
  QCOMPARE(Picker->date().year(), 1999);
}

void FrmMainKeyboardTest::pickers_andTheCalendarHoldTheOneRange() {
  TFrmMain Window;
  const QDate First(PickerFirstDay.Year, PickerFirstDay.Month, PickerFirstDay.Day);
  const QDate Last(PickerLastDay.Year, PickerLastDay.Month, PickerLastDay.Day);
  // (The time picker shows no date to type into: Qt holds its date as it is.)
  auto* Date = Find<QDateEdit>(Window, "DateTimePicker1");
  QCOMPARE(Date->minimumDate(), First);
  QCOMPARE(Date->maximumDate(), Last);
  QCOMPARE(Date->calendarWidget()->minimumDate(), First);
  QCOMPARE(Date->calendarWidget()->maximumDate(), Last);
}

void FrmMainKeyboardTest::pickers_theWheelStepsOnlyTheFocusedPicker() {
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowActive(&Window));
  auto* Date = Find<QDateEdit>(Window, "DateTimePicker1");
  auto* Time = Find<QDateTimeEdit>(Window, "DateTimePicker2");
  Time->setTime(QTime(13, 0, 0));
  Date->setFocus();
  auto Wheel = [](QWidget* Over, int Notches) {
    const QPointF At(Over->width() / 2.0, Over->height() / 2.0);
    QWheelEvent Event(At, Over->mapToGlobal(At), QPoint(), QPoint(0, 120 * Notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Over, &Event);
  };
  Wheel(Time, -3);  // three notches over the time picker, which has no focus
  QCOMPARE(Time->time(), QTime(13, 0, 0));
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Date));  // nor takes it
  Time->setFocus();
  Time->setSelectedSection(QDateTimeEdit::HourSection);
  Wheel(Time, -3);
  QCOMPARE(Time->time(), QTime(10, 0, 0));
}

QTEST_MAIN(FrmMainKeyboardTest)
#include "frmmain_keyboard_test.moc"
