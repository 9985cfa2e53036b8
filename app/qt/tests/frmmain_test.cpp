// The main window, driven as a user drives it: keys typed into the pickers,
// buttons and links clicked, message boxes closed from the test. Offscreen Qt,
// so the clipboard is Qt's in-process one; the busy clipboard and the browser
// are fakes put in place through TCommon's test seam. What the window does
// is checked once, against a fake view, in app/form/tests; here is what needs
// Qt: the live controls against the table, real keys and clicks, Qt's
// clipboard, message boxes and cursor, the picker values' conversion.
#include "FrmMainTesting.h"
#include "LiveBlocks.h"
#include "UApplicationQt.h"
#include "UCommonServices.h"
#include "UFrmMainQt.h"
#include "UJpegImage.h"
#include "UThreadEncoding.h"
#ifndef Q_MOC_RUN  // moc of Qt 6.4 cannot read the C++20 library headers these include
#include "CnNumeralReader.h"
#include "TextEncoding.h"
#include "UCnDigits.h"
#include "UDateTimePicker.h"
#endif

#include <langinfo.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QCursor>
#include <QDateEdit>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Text has to end in a null character, as a u"" literal does, because fromUtf16 without a length
// reads up to it.
QString Q(const char16_t* Text) { return QString::fromUtf16(Text); }
// The converter returns narrow strings, while widgets hold QString. Comparisons go through this so
// that both sides are UTF-16.
QString FromNarrow(const std::string& Text) { return QString::fromStdU16String(NarrowToWide(Text)); }

// Types a date into the picker's year, month and day parts.
void TypeDate(QDateEdit* Picker, QDate Date) {
  Picker->setFocus();
  const QDateTimeEdit::Section Parts[] = {QDateTimeEdit::YearSection, QDateTimeEdit::MonthSection,
                                          QDateTimeEdit::DaySection};
  // Each part is padded to its full width: 5 March 2024 is typed as 2024, 03, 05. A part typed
  // with fewer digits than the display format shows could be taken as unfinished.
  const QString Texts[] = {QString::number(Date.year()).rightJustified(4, u'0'),
                           QString::number(Date.month()).rightJustified(2, u'0'),
                           QString::number(Date.day()).rightJustified(2, u'0')};
  // The order matters. The day goes last, when the year and month that limit it are already in
  // place. Each part is selected explicitly, so the result does not hang on the picker moving on
  // by itself after the last digit.
  for (int I = 0; I < 3; ++I) {
    Picker->setSelectedSection(Parts[I]);  // as a click on the part selects it
    QTest::keyClicks(Picker, Texts[I]);
  }
}

// Types a time of day into the picker's hour, minute and second parts.
void TypeTime(QDateTimeEdit* Picker, QTime Time) {
  Picker->setFocus();
  const QDateTimeEdit::Section Parts[] = {QDateTimeEdit::HourSection, QDateTimeEdit::MinuteSection,
                                          QDateTimeEdit::SecondSection};
  // Typed like the date parts, padded to two digits: 9 hours becomes 09.
  const int Values[] = {Time.hour(), Time.minute(), Time.second()};
  for (int I = 0; I < 3; ++I) {
    Picker->setSelectedSection(Parts[I]);
    QTest::keyClicks(Picker, QString::number(Values[I]).rightJustified(2, u'0'));
  }
}

// Time style two as a person would write it from style one: the 11 pairs.
QString StyleTwoOf(QString StyleOne) {
  // The two strings are paired by index, so they must stay the same length. No character of To
  // occurs in From, so a replaced character is not replaced again and the order of the pairs does
  // not matter. 零, 分 and 秒 are the same in both styles and pass through: 拾贰时叁拾分肆拾伍秒 becomes
  // 十二点三十分四十五秒.
  const std::u16string_view From = u"壹贰叁肆伍陆柒捌玖拾时", To = u"一二三四五六七八九十点";
  for (std::size_t I = 0; I < From.size(); ++I) StyleOne.replace(QChar(From[I]), QChar(To[I]));
  return StyleOne;
}

// Reads 拾贰时叁拾分肆拾伍秒 back into 12:30:45 with the independent reader.
QTime ReadTime(const QString& Text) {
  // Text that cannot be read gives an invalid QTime, which equals no valid time, so a caller
  // comparing with a real time sees a plain mismatch. Wide owns the characters that the view All
  // refers to and has to outlive it.
  const auto Wide = cnreader::DecodeUtf8(Text.toStdString());
  // The test for empty comes before back(), which must not be called on an empty string.
  if (!Wide || Wide->empty() || Wide->back() != U'秒') return {};
  const std::u32string_view All(*Wide);
  const auto H = All.find(U'时'), M = All.find(U'分');
  if (H == All.npos || M == All.npos || M < H) return {};
  const auto Hour = cnreader::ReadNumber(All.substr(0, H));
  // In 拾贰时叁拾分肆拾伍秒, 10 characters long, H is 2 and M is 5. The hour is then the 2 characters from
  // 0, the minute the 5 - 2 - 1 = 2 from 3, and the second the 10 - 5 - 2 = 3 from 6, which leaves
  // out the closing 秒.
  const auto Minute = cnreader::ReadNumber(All.substr(H + 1, M - H - 1));
  const auto Second = cnreader::ReadNumber(All.substr(M + 1, All.size() - M - 2));
  if (!Hour || !Minute || !Second) return {};
  // Numbers outside a day's range, such as an hour of 24, also give an invalid QTime here, so they
  // need no check of their own.
  return QTime(static_cast<int>(*Hour), static_cast<int>(*Minute), static_cast<int>(*Second));
}

}  // namespace

// Qt Test finds the private slots through the meta-object, runs initTestCase first and the others
// in the order declared. A slot ending in _data is not a test: it supplies the rows for the slot
// of the same name, which then runs once for each row. Tests that need the window build their own
// on the stack, but the clipboard and the override cursor belong to the whole application, so what
// one test leaves there the next one finds.
class FrmMainTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void creation_fillsAllFourFieldsFromTheClock();
  void layout_matchesTheTable_data();
  void layout_matchesTheTable();
  void window_isFixedCentredAndCannotMaximise();
  void fonts_showTheChineseTexts();
  void focusOrder_runsOneToTenAndBack();
  void fields_areReadOnly();
  void accessibility_namesAndLabels();
  void dateChange_respellsOnlyTheDateFields_data();
  void dateChange_respellsOnlyTheDateFields();
  void timeChange_respellsOnlyTheTimeFields_data();
  void timeChange_respellsOnlyTheTimeFields();
  void timeFields_followEverySecondOfTheDay();
  void dateCalendar_choosingADayRespells();
  void pickers_holdAFullDateAndTime();
  void pickers_setFromCodeRaiseNoChange();
  void copyButtons_copyTheirOwnField_data();
  void copyButtons_copyTheirOwnField();
  void busyClipboard_showsTheErrorBoxAndNoSuccess();
  void links_openOneAndTheSameAddress();
  void pickerChanges_leaveNothingBehind();
  void banner_decodesToAColourPicture();
  void jpeg_refusesWhatIsNotAJpeg();
  void dateTime_countsDaysFrom18991230();
  void narrowText_holdsTheNumeralsOnTheWindowsThreadOnly();
  // The application-wide cursor.
  void dateChange_restoresTheDefaultCursor();
};

void FrmMainTest::initTestCase() {
  // The suite also runs under a GBK locale, the narrow encoding of Chinese
  // Windows; a missing locale would quietly give UTF-8 instead.
  const QByteArray Expected = qgetenv("DAXIE_EXPECT_CODESET");
  // With the variable unset the check is skipped, so the suite also runs outside the environments
  // that set it.
  if (!Expected.isEmpty()) QCOMPARE(QByteArray(nl_langinfo(CODESET)), Expected);
}

void FrmMainTest::creation_fillsAllFourFieldsFromTheClock() {
  // The constructor must read the clock between these two readings, so the pickers' values are
  // bounded on both sides without any tolerance.
  const TDateTime Before = Now();
  TFrmMain Window;
  const TDateTime After = Now();
  for (const char* Name : {"DateTimePicker1", "DateTimePicker2"}) {
    const TDateTime Value = DateTimeToTDateTime(Find<QDateTimeEdit>(Window, Name)->dateTime());
    QVERIFY2(Before <= Value && Value <= After, Name);  // the local date and time, not UTC's
  }
  // The expected texts are spelled from the value the picker holds, not from a new reading of the
  // clock, so a second or a midnight that passes meanwhile cannot cause a mismatch.
  const TDateTime Date = DateTimeToTDateTime(Find<QDateTimeEdit>(Window, "DateTimePicker1")->dateTime());
  QCOMPARE(Find<QLineEdit>(Window, "TxtDate1")->text(), FromNarrow(TCnDigits::DateToCnUpper(false, Date)));
  QCOMPARE(Find<QLineEdit>(Window, "TxtDate2")->text(), FromNarrow(TCnDigits::DateToCnBank(true, Date)));
  const TDateTime Time = DateTimeToTDateTime(Find<QDateTimeEdit>(Window, "DateTimePicker2")->dateTime());
  QCOMPARE(Find<QLineEdit>(Window, "TxtTime1")->text(), FromNarrow(TCnDigits::TimeToCnUpper(true, Time)));
  for (const char* Name : {"TxtDate1", "TxtDate2", "TxtTime1", "TxtTime2"})
    QVERIFY2(!Find<QLineEdit>(Window, Name)->text().isEmpty(), Name);
}

void FrmMainTest::layout_matchesTheTable_data() {
  QTest::addColumn<QString>("Parent");
  QTest::addColumn<QRect>("Bounds");
  QTest::addColumn<int>("FontPixels");
  QTest::addColumn<bool>("Bold");
  struct TRow {
    const char* Name;
    const char* Parent;
    QRect Bounds;
    int Font;
    bool Bold;
  };
  // Positions are relative to the parent in the second column. Image1 at 492, 1 in Panel1, which
  // is at 1, 1 in Panel2, which is at 0, 0 in the window, therefore lands at 493, 2 of the window.
  // Fonts are in pixels, so the table does not depend on the screen's resolution.
  const TRow Rows[] = {
      {"Panel2", "FrmMain", {0, 0, 600, 348}, 11, false},
      {"ImgHome", "FrmMain", {25, 356, 32, 32}, 11, false},
      {"TxtHome", "FrmMain", {61, 370, 134, 20}, 13, false},
      {"StaticText3", "FrmMain", {352, 372, 232, 17}, 11, false},
      {"Panel1", "Panel2", {1, 1, 598, 73}, 11, false},
      {"StaticText1", "Panel2", {28, 102, 43, 20}, 13, true},
      {"DateTimePicker1", "Panel2", {100, 100, 131, 24}, 13, false},
      {"StaticText5", "Panel2", {28, 139, 64, 20}, 13, false},
      {"TxtDate1", "Panel2", {100, 137, 200, 24}, 13, false},
      {"BtnCopy1", "Panel2", {315, 137, 75, 25}, 11, false},
      {"StaticText6", "Panel2", {28, 176, 64, 20}, 13, false},
      {"TxtDate2", "Panel2", {100, 174, 200, 24}, 13, false},
      {"BtnCopy2", "Panel2", {315, 174, 75, 25}, 11, false},
      {"StaticText2", "Panel2", {28, 230, 43, 20}, 13, true},
      {"DateTimePicker2", "Panel2", {100, 227, 121, 24}, 13, false},
      {"StaticText7", "Panel2", {28, 267, 52, 20}, 13, false},
      {"TxtTime1", "Panel2", {100, 264, 200, 24}, 13, false},
      {"BtnCopy3", "Panel2", {315, 262, 75, 25}, 11, false},
      {"StaticText4", "Panel2", {28, 304, 52, 20}, 13, false},
      {"TxtTime2", "Panel2", {100, 301, 200, 24}, 13, false},
      {"BtnCopy4", "Panel2", {315, 302, 75, 25}, 11, false},
      {"StaticText10", "Panel2", {415, 304, 42, 20}, 13, false},
      {"TxtRmb", "Panel2", {450, 304, 124, 20}, 13, false},
      {"StaticText8", "Panel1", {24, 16, 407, 41}, 32, true},
      {"Image1", "Panel1", {492, 1, 105, 71}, 11, false},
  };
  // The row's name is the control's object name. The test reads it back as its data tag, so a row
  // whose name matches no control cannot pass.
  for (const TRow& Row : Rows)
    QTest::newRow(Row.Name) << QString::fromLatin1(Row.Parent) << Row.Bounds << Row.Font << Row.Bold;
}

void FrmMainTest::layout_matchesTheTable() {
  QFETCH(QString, Parent);
  QFETCH(QRect, Bounds);
  QFETCH(int, FontPixels);
  QFETCH(bool, Bold);
  TFrmMain Window;
  // Short texts, which the fields show in the layout's font (a long one is
  // shown smaller: frmmain_text_fit_test.cpp).
  Find<QDateEdit>(Window, "DateTimePicker1")->setDate(QDate(2024, 3, 5));
  Find<QDateTimeEdit>(Window, "DateTimePicker2")->setTime(QTime(10, 10, 10));
  // The tag doubles as the key for looking up the control, which is why the table has no column
  // for it.
  const QByteArray Name = QTest::currentDataTag();
  auto* Control = Find<QWidget>(Window, Name.constData());
  QCOMPARE(Control->parentWidget()->objectName(), Parent);
  QVERIFY2(!Control->accessibleName().isEmpty(), "every control has an accessible name");
  QCOMPARE(Control->pos(), Bounds.topLeft());
  QCOMPARE(Control->height(), Bounds.height());
  // Only a label without a picture may be wider than the table says, since its caption's width
  // depends on the font in use. Picture labels, panels, fields and buttons must match exactly:
  // ImgHome is 32 wide, no more.
  const auto* Label = qobject_cast<QLabel*>(Control);
  if (Label != nullptr && Label->pixmap().isNull())
    QVERIFY(Control->width() >= Bounds.width());  // a static text grows to its caption
  else
    QCOMPARE(Control->width(), Bounds.width());
  QCOMPARE(Control->font().pixelSize(), FontPixels);
  QCOMPARE(Control->font().bold(), Bold);
}

void FrmMainTest::window_isFixedCentredAndCannotMaximise() {
  TFrmMain Window;
  QCOMPARE(Window.windowTitle(), Q(u"楠舟日期大写转换器 V1.0"));
  QCOMPARE(Window.size(), QSize(600, 397));
  // Equal minimum and maximum sizes are what keeps the user from resizing the window.
  QCOMPARE(Window.minimumSize(), Window.maximumSize());
  QVERIFY(!(Window.windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(Window.windowFlags() & Qt::WindowMinimizeButtonHint);
  QVERIFY(!Window.windowIcon().isNull());
  const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Half of an odd difference in size is not a whole pixel, and QRect::center rounds as well, so
  // an offset of two pixels in all, across and down together, still counts as centred.
  QVERIFY((Window.geometry().center() - Screen.center()).manhattanLength() <= 2);

  for (const char* Name : {"TxtHome", "TxtRmb"}) {
    auto* Link = Find<QLabel>(Window, Name);
    QCOMPARE(Link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(Link->cursor().shape(), Qt::PointingHandCursor);
  }
  QCOMPARE(Find<QLabel>(Window, "ImgHome")->cursor().shape(), Qt::PointingHandCursor);
  QCOMPARE(Find<QFrame>(Window, "Panel1")->palette().color(QPalette::Window), QColor(Qt::white));
  QVERIFY(Find<QLabel>(Window, "Image1")->hasScaledContents());
  // The pixmap keeps the picture's own 100 by 73 pixels, though the label is 105 by 71 in the
  // layout table. Scaled contents make the label stretch it when painting.
  QCOMPARE(Find<QLabel>(Window, "Image1")->pixmap().size(), QSize(100, 73));
  QCOMPARE(Find<QLabel>(Window, "TxtHome")->text(), QString::fromStdU16String(std::u16string(HomePageUrl)));

  auto* Date = Find<QDateEdit>(Window, "DateTimePicker1");
  QVERIFY(Date->calendarPopup());
  QCOMPARE(Date->displayFormat(), Q(u"yyyy 年MM 月dd 日"));
  Date->setDate(QDate(2024, 3, 5));
  QCOMPARE(Date->text(), Q(u"2024 年03 月05 日"));
  auto* Time = Find<QDateTimeEdit>(Window, "DateTimePicker2");
  QVERIFY(!Time->calendarPopup());
  QCOMPARE(Time->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
  Time->setTime(QTime(9, 5, 7));
  QCOMPARE(Time->text(), Q(u"09 时05 分07 秒"));
}

void FrmMainTest::fonts_showTheChineseTexts() {
  TFrmMain Window;
  // The search goes through all levels of children, so it also meets the line edits inside the
  // pickers, and their date and time formats are checked with the rest.
  for (QWidget* Control : Window.findChildren<QWidget*>()) {
    QString Text;
    if (auto* Label = qobject_cast<QLabel*>(Control)) Text = Label->text();
    if (auto* Button = qobject_cast<QPushButton*>(Control)) Text = Button->text();
    if (auto* Field = qobject_cast<QLineEdit*>(Control)) Text = Field->text();
    if (Text.isEmpty()) continue;
    // A QRawFont is one physical font. A character that Qt would quietly borrow from another font
    // when drawing therefore counts as missing here.
    const QRawFont Face = QRawFont::fromFont(Control->font());
    for (const QChar C : Text)
      QVERIFY2(C.unicode() < 0x80 || Face.supportsCharacter(C),
               qPrintable(Control->objectName() + QStringLiteral(": no glyph for ") + C + QStringLiteral(" in ") +
                          QFontInfo(Control->font()).family()));
  }
}

void FrmMainTest::focusOrder_runsOneToTenAndBack() {
  TFrmMain Window;
  Window.show();
  // focusWidget() is null while no window of the application is active, and the loop below sends
  // its keys to that widget.
  QVERIFY(QTest::qWaitForWindowActive(&Window));
  const char* const Order[] = {"DateTimePicker1", "TxtDate1", "TxtDate2",       "DateTimePicker2",
                               "TxtTime1",        "TxtTime2", "BtnCopy1",       "BtnCopy2",
                               "BtnCopy3",        "BtnCopy4", "DateTimePicker1"};
  Find<QWidget>(Window, Order[0])->setFocus();
  // One Tab is sent for each stop, so a picker has to let go of the focus at the first Tab instead
  // of stepping through its own parts. The eleventh entry repeats the first and proves that the
  // order closes into a ring.
  for (std::size_t I = 1; I < std::size(Order); ++I) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* Focus = QApplication::focusWidget();
    auto* Expected = Find<QWidget>(Window, Order[I]);
    // The focus may sit on a widget inside the control, such as a picker's line edit, and that
    // counts as the control itself.
    QVERIFY2(Focus == Expected || Expected->isAncestorOf(Focus), Order[I]);
  }
}

void FrmMainTest::fields_areReadOnly() {
  TFrmMain Window;
  for (const char* Name : {"TxtDate1", "TxtDate2", "TxtTime1", "TxtTime2"}) {
    auto* Field = Find<QLineEdit>(Window, Name);
    // The constructor has filled the fields, so this text is not empty and the Backspace below has
    // something it could delete.
    const QString Before = Field->text();
    Field->setFocus();
    QTest::keyClicks(Field, "x");
    QTest::keyClick(Field, Qt::Key_Backspace);
    QCOMPARE(Field->text(), Before);
    QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);  // still selectable for copying
    QCOMPARE(Field->selectedText(), Before);
  }
}

// What a screen reader hears: each copy button and field by what it holds,
// each picker and field by its label too, the address as the home page.
void FrmMainTest::accessibility_namesAndLabels() {
  TFrmMain Window;
  const std::pair<const char*, const char16_t*> Names[] = {
      {"BtnCopy1", u"复制普通格式日期"}, {"BtnCopy2", u"复制银行格式日期"},
      {"BtnCopy3", u"复制格式一时间"},   {"BtnCopy4", u"复制格式二时间"},
      {"TxtDate1", u"日期，普通格式"},   {"TxtTime2", u"时间，格式二"},
      {"DateTimePicker1", u"日期"},      {"ImgHome", u"主页"},
      {"StaticText5", u"普通格式："}};
  for (const auto& [Name, Expected] : Names) QCOMPARE(Find<QWidget>(Window, Name)->accessibleName(), Q(Expected));
  QCOMPARE(Find<QWidget>(Window, "TxtHome")->accessibleName(),
           Q(u"主页 ") + QString::fromStdU16String(std::u16string(HomePageUrl)));
  const std::pair<const char*, const char*> Labels[] = {
      {"StaticText1", "DateTimePicker1"}, {"StaticText5", "TxtDate1"}, {"StaticText6", "TxtDate2"},
      {"StaticText2", "DateTimePicker2"}, {"StaticText7", "TxtTime1"}, {"StaticText4", "TxtTime2"}};
  // A label's buddy is the control it names, and Qt passes this link on to assistive technology.
  // It is set on the label, so it is looked up from there.
  for (const auto& [Label, Control] : Labels)
    QVERIFY2(Find<QLabel>(Window, Label)->buddy() == Find<QWidget>(Window, Control), Label);
  QVERIFY(Find<QLabel>(Window, "StaticText3")->buddy() == nullptr);
}

void FrmMainTest::dateChange_respellsOnlyTheDateFields_data() {
  QTest::addColumn<QDate>("Date");
  QTest::addColumn<QString>("Normal");
  QTest::addColumn<QString>("Bank");
  // The normal form spells the year as a number, 两仟零壹拾贰, the bank form digit by digit, 贰零壹贰. The
  // bank form also puts 零 before the month 10, giving 零壹拾月, while the normal form has 壹拾月.
  QTest::newRow("2012-10-28") << QDate(2012, 10, 28) << Q(u"两仟零壹拾贰年壹拾月贰拾捌日")
                              << Q(u"贰零壹贰年零壹拾月贰拾捌日");
  // This is the day before day 0 of TDateTime, so its day number is -1 and the row covers negative
  // values. In month 12 and day 29 the two forms agree, and only the year differs.
  QTest::newRow("1899-12-29") << QDate(1899, 12, 29) << Q(u"壹仟捌佰玖拾玖年壹拾贰月贰拾玖日")
                              << Q(u"壹捌玖玖年壹拾贰月贰拾玖日");
}

void FrmMainTest::dateChange_respellsOnlyTheDateFields() {
  QFETCH(QDate, Date);
  QFETCH(QString, Normal);
  QFETCH(QString, Bank);
  TFrmMain Window;
  Window.show();
  // Marks in the time fields show whether anything re-spells them.
  Find<QLineEdit>(Window, "TxtTime1")->setText(QStringLiteral("mark 1"));
  Find<QLineEdit>(Window, "TxtTime2")->setText(QStringLiteral("mark 2"));
  // Each typed part can change the date, so the handler may run for dates on the way to the wanted
  // one. Only the texts after the last part are compared.
  TypeDate(Find<QDateEdit>(Window, "DateTimePicker1"), Date);
  // Checked before the texts, so that a failure in typing is not mistaken for one in spelling.
  QCOMPARE(Find<QDateEdit>(Window, "DateTimePicker1")->date(), Date);
  QCOMPARE(Find<QLineEdit>(Window, "TxtDate1")->text(), Normal);
  QCOMPARE(Find<QLineEdit>(Window, "TxtDate2")->text(), Bank);
  QCOMPARE(Find<QLineEdit>(Window, "TxtTime1")->text(), QStringLiteral("mark 1"));
  QCOMPARE(Find<QLineEdit>(Window, "TxtTime2")->text(), QStringLiteral("mark 2"));
}

void FrmMainTest::timeChange_respellsOnlyTheTimeFields_data() {
  QTest::addColumn<QTime>("Time");
  QTest::addColumn<QString>("StyleOne");
  QTest::addColumn<QString>("StyleTwo");
  // Midnight shows that a zero part is written out as 零 and not dropped. Unlike the date's 壹拾贰,
  // the time's 12 in the next row is 拾贰, without the leading 壹.
  QTest::newRow("00:00:00") << QTime(0, 0, 0) << Q(u"零时零分零秒") << Q(u"零点零分零秒");
  QTest::newRow("12:30:45") << QTime(12, 30, 45) << Q(u"拾贰时叁拾分肆拾伍秒") << Q(u"十二点三十分四十五秒");
  QTest::newRow("23:59:59") << QTime(23, 59, 59) << Q(u"贰拾叁时伍拾玖分伍拾玖秒") << Q(u"二十三点五十九分五十九秒");
}

void FrmMainTest::timeChange_respellsOnlyTheTimeFields() {
  QFETCH(QTime, Time);
  QFETCH(QString, StyleOne);
  QFETCH(QString, StyleTwo);
  TFrmMain Window;
  Window.show();
  Find<QLineEdit>(Window, "TxtDate1")->setText(QStringLiteral("mark 1"));
  Find<QLineEdit>(Window, "TxtDate2")->setText(QStringLiteral("mark 2"));
  auto* Picker = Find<QDateTimeEdit>(Window, "DateTimePicker2");
  TypeTime(Picker, Time);
  QCOMPARE(Picker->time().second(), Time.second());
  // Compared as text down to the second, because the picker may still hold the milliseconds it got
  // from the clock, and typing into the shown parts does not set those.
  QCOMPARE(Picker->time().toString(u"HH:mm:ss"), Time.toString(u"HH:mm:ss"));
  QCOMPARE(Find<QLineEdit>(Window, "TxtTime1")->text(), StyleOne);
  QCOMPARE(Find<QLineEdit>(Window, "TxtTime2")->text(), StyleTwo);
  QCOMPARE(Find<QLineEdit>(Window, "TxtDate1")->text(), QStringLiteral("mark 1"));
  QCOMPARE(Find<QLineEdit>(Window, "TxtDate2")->text(), QStringLiteral("mark 2"));
}

void FrmMainTest::timeFields_followEverySecondOfTheDay() {
  TFrmMain Window;
  auto* Picker = Find<QDateTimeEdit>(Window, "DateTimePicker2");
  auto* StyleOne = Find<QLineEdit>(Window, "TxtTime1");
  auto* StyleTwo = Find<QLineEdit>(Window, "TxtTime2");
  const QDate Day0(1899, 12, 30);
  for (int Second = 0; Second < 86'400; ++Second) {
    // Each change comes on another day, and with milliseconds that must not count.
    const QTime Time = QTime(0, 0).addSecs(Second).addMSecs(Second % 1000);
    // The day runs from 1,000 before day 0 to 2,999 after it: second 45,045 falls on day 45, 13
    // February 1900. Negative day numbers matter because the time of day is counted away from zero
    // there. UTC has no clock changes, so no time of day is missing on any of these days.
    Picker->setDateTime(QDateTime(Day0.addDays(Second % 4000 - 1000), Time, Qt::UTC));  // a change signal, as a user's
    const QString One = StyleOne->text();
    // Style one is checked by reading it back to a time, and style two by mapping style one's
    // characters. A fault common to both fields thus still shows up in the first half of the
    // condition.
    if (ReadTime(One) != QTime(0, 0).addSecs(Second) || StyleTwo->text() != StyleTwoOf(One))
      QFAIL(qPrintable(Time.toString(u"HH:mm:ss.zzz") + u' ' + One + u' ' + StyleTwo->text()));
  }
}

void FrmMainTest::dateCalendar_choosingADayRespells() {
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowActive(&Window));
  auto* Picker = Find<QDateEdit>(Window, "DateTimePicker1");
  // Starting one day early leaves the texts for the 27th in the fields, so the texts checked at
  // the end can only come from the choice in the calendar.
  TypeDate(Picker, QDate(2012, 10, 27));
  QTest::mouseClick(Picker, Qt::LeftButton, {}, QPoint(Picker->width() - 8, Picker->height() / 2));  // the arrow
  QCalendarWidget* Calendar = Picker->calendarWidget();
  // The popup opens and closes through the event loop, so both states are waited for and not
  // tested just once.
  QTRY_VERIFY(Calendar->isVisible());
  // The key has to go to the widget inside the calendar that handles the days, and that is the one
  // holding the focus once the popup is open.
  QWidget* Days = QApplication::focusWidget();
  QVERIFY(Days != nullptr && Calendar->isAncestorOf(Days));
  QTest::keyClick(Days, Qt::Key_Right);   // the next day ...
  QTest::keyClick(Days, Qt::Key_Return);  // ... chosen
  QTRY_VERIFY(!Calendar->isVisible());
  QCOMPARE(Picker->date(), QDate(2012, 10, 28));
  QCOMPARE(Find<QLineEdit>(Window, "TxtDate1")->text(), Q(u"两仟零壹拾贰年壹拾月贰拾捌日"));
  QCOMPARE(Find<QLineEdit>(Window, "TxtDate2")->text(), Q(u"贰零壹贰年零壹拾月贰拾捌日"));
}

void FrmMainTest::pickers_holdAFullDateAndTime() {
  TFrmMain Window;
  Window.show();
  auto* Date = Find<QDateEdit>(Window, "DateTimePicker1");
  auto* Time = Find<QDateTimeEdit>(Window, "DateTimePicker2");
  // Both pickers hold a full date and time but show only one half. The hidden halves are noted
  // here, before any input, to be compared afterwards.
  const QTime TimeOfDay = Date->dateTime().time();
  const QDate DayOfTime = Time->dateTime().date();
  TypeDate(Date, QDate(2012, 10, 28));
  QCOMPARE(Date->date(), QDate(2012, 10, 28));
  QCOMPARE(Date->time(), TimeOfDay);  // the date picker keeps its time of day
  Time->setFocus();
  Time->setCurrentSection(QDateTimeEdit::MinuteSection);
  // The minute changes without a carry into the hour, even from 59, so this step cannot rightly
  // move the date.
  QTest::keyClick(Time, Qt::Key_Up);
  QCOMPARE(Time->dateTime().date(), DayOfTime);  // and the time picker its date
}

void FrmMainTest::pickers_setFromCodeRaiseNoChange() {
  // Declared before the pickers, so it is destroyed after them. Each picker leaves its parent's
  // child list as it goes; in the other order the parent would delete objects that live on the
  // stack.
  QWidget Parent;
  TDatePicker Date(&Parent);
  TTimePicker Time(&Parent);
  Date.setDisplayFormat(QStringLiteral("yyyy 年MM 月dd 日"));
  Time.setDisplayFormat(QStringLiteral("HH 时mm 分ss 秒"));
  // The spies start after the formats are set, so they count only what SetDateTime and the keys
  // below raise.
  QSignalSpy DateChanges(&Date, &QDateTimeEdit::dateTimeChanged);
  QSignalSpy TimeChanges(&Time, &QDateTimeEdit::dateTimeChanged);
  // Day 41210 counted from 30 December 1899 is 28 October 2012. The fraction is the part of the
  // day gone by: .5 is 12:00 and .25 is 06:00.
  Date.SetDateTime(41210.5);  // 2012-10-28 12:00
  Time.SetDateTime(41210.25);
  QCOMPARE(DateChanges.count(), 0);
  QCOMPARE(TimeChanges.count(), 0);
  QCOMPARE(Date.date(), QDate(2012, 10, 28));
  QCOMPARE(Date.time(), QTime(12, 0));
  QCOMPARE(Time.DateTime(), 41210.25);
  Date.setCurrentSection(QDateTimeEdit::DaySection);
  QTest::keyClick(&Date, Qt::Key_Up);  // the user's change is heard
  Time.setCurrentSection(QDateTimeEdit::SecondSection);
  QTest::keyClick(&Time, Qt::Key_Down);
  // One key press has to raise one signal. A picker that stayed silent after being set from code
  // would show 0 here.
  QCOMPARE(DateChanges.count(), 1);
  QCOMPARE(TimeChanges.count(), 1);
  QCOMPARE(Date.date(), QDate(2012, 10, 29));
  QCOMPARE(Time.time(), QTime(6, 0, 59));  // the arrows wrap within the part
}

void FrmMainTest::copyButtons_copyTheirOwnField_data() {
  QTest::addColumn<QString>("Field");
  QTest::newRow("BtnCopy1") << QStringLiteral("TxtDate1");
  QTest::newRow("BtnCopy2") << QStringLiteral("TxtDate2");
  QTest::newRow("BtnCopy3") << QStringLiteral("TxtTime1");
  QTest::newRow("BtnCopy4") << QStringLiteral("TxtTime2");
}

void FrmMainTest::copyButtons_copyTheirOwnField() {
  QFETCH(QString, Field);
  TFrmMain Window;
  Window.show();
  const QString Expected = Window.findChild<QLineEdit*>(Field)->text();
  auto* Button = Find<QPushButton>(Window, QTest::currentDataTag());
  // The closer has to exist before the click, because the click returns only after the box it
  // opens has been closed.
  TBoxCloser Boxes;
  for (int Click = 1; Click <= 2; ++Click) {  // the success box every time, also for the same text
    // The clipboard is overwritten before each click, so the second round passes only if the
    // button really writes again.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier content"));
    QTest::mouseClick(Button, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), Expected);
    QCOMPARE(Boxes.Seen.size(), static_cast<std::size_t>(Click));
    const TBoxCloser::TBox& Box = Boxes.Seen.back();
    QCOMPARE(Box.Title, Q(u"提示"));
    QCOMPARE(Box.Text, Q(u"恭喜，复制成功！"));
    QCOMPARE(Box.Icon, QMessageBox::Information);
    QCOMPARE(Box.Buttons, 1);
  }
}

void FrmMainTest::busyClipboard_showsTheErrorBoxAndNoSuccess() {
  TFrmMain Window;
  Window.show();
  TFakeShell Shell;
  Shell.Busy = true;
  // Declared after Shell, so it is destroyed first and the fake is never gone while it is still in
  // place.
  const TShellServicesOverride Use(Shell);
  TBoxCloser Boxes;
  QTest::mouseClick(Find<QPushButton>(Window, "BtnCopy2"), Qt::LeftButton);
  QCOMPARE(Boxes.Seen.size(), std::size_t{1});  // the error box, and no success box after it
  QCOMPARE(Boxes.Seen[0].Title, Q(ApplicationTitle));
  QCOMPARE(Boxes.Seen[0].Text, QStringLiteral("Cannot open clipboard."));
  QCOMPARE(Boxes.Seen[0].Icon, QMessageBox::Critical);
  QCOMPARE(Boxes.Seen[0].Buttons, 1);
  // A copy that fails must leave the earlier content alone, not empty it.
  QCOMPARE(Shell.Held, std::string("earlier content"));
  // The program goes on: the next copy, once the clipboard is free, succeeds.
  Shell.Busy = false;
  QTest::mouseClick(Find<QPushButton>(Window, "BtnCopy2"), Qt::LeftButton);
  QCOMPARE(Boxes.Seen.size(), std::size_t{2});
  QCOMPARE(Boxes.Seen[1].Title, Q(u"提示"));
  QCOMPARE(FromNarrow(Shell.Held), Find<QLineEdit>(Window, "TxtDate2")->text());
}

void FrmMainTest::links_openOneAndTheSameAddress() {
  TFrmMain Window;
  Window.show();
  TFakeShell Shell;
  const TShellServicesOverride Use(Shell);
  // All three controls lead to the home page, including TxtRmb, so the list below holds the same
  // address three times.
  for (const char* Name : {"ImgHome", "TxtRmb", "TxtHome"})
    QTest::mouseClick(Find<QWidget>(Window, Name), Qt::LeftButton);
  const std::string Home = WideToNarrow(HomePageUrl);
  QCOMPARE(Shell.Opened, (std::vector<std::string>{Home, Home, Home}));
  QTest::mouseClick(Find<QWidget>(Window, "StaticText3"), Qt::LeftButton);  // not a link
  QCOMPARE(Shell.Opened.size(), std::size_t{3});
}

void FrmMainTest::pickerChanges_leaveNothingBehind() {
  TFrmMain Window;
  Window.show();
  auto* Date = Find<QDateEdit>(Window, "DateTimePicker1");
  auto* Time = Find<QDateTimeEdit>(Window, "DateTimePicker2");
  Date->setCurrentSection(QDateTimeEdit::DaySection);
  Time->setCurrentSection(QDateTimeEdit::SecondSection);
  const auto Change = [&](int Count) {
    // The two pickers take turns, the date on even counts and the time on odd ones. The cast gives
    // both branches of the conditional a common type, QAbstractSpinBox.
    for (int I = 0; I < Count; ++I) (I % 2 == 0 ? static_cast<QAbstractSpinBox*>(Date) : Time)->stepBy(1);
  };
  Change(200);  // Qt's own caches settle
  const QString Before = Find<QLineEdit>(Window, "TxtDate1")->text();
  const long Live = LiveHeapBlocks();
  Change(10'000);
  // Of the 10,000 changes each picker gets 5,000, so a single block left behind by either handler
  // each time would exceed the limit fifty times over. The slack of 100 is for small movements
  // elsewhere in Qt.
  QVERIFY2(LiveHeapBlocks() - Live < 100, qPrintable(QString::number(LiveHeapBlocks() - Live)));
  QVERIFY(Find<QLineEdit>(Window, "TxtDate1")->text() != Before || Date->date().day() == 1);
}

void FrmMainTest::banner_decodesToAColourPicture() {
  QFile Jpeg(QStringLiteral(DAXIE_BANNER_JPEG));
  QVERIFY(Jpeg.open(QIODevice::ReadOnly));
  const QImage Banner = DecodeJpeg(Jpeg.readAll());
  QCOMPARE(Banner.size(), QSize(100, 73));
  // JPEG is lossy, so colours are tested by range and not by exact value. Bounds on both red and
  // blue also catch a decoder that swaps the two channels.
  const QColor Top = Banner.pixelColor(50, 14);  // the red top edge of the sheet
  QVERIFY2(Top.red() > 180 && Top.green() < 90 && Top.blue() < 90, qPrintable(Top.name()));
  const QColor Corner = Banner.pixelColor(2, 70);  // white paper around it
  QVERIFY2(Corner.lightness() > 240, qPrintable(Corner.name()));
}

void FrmMainTest::jpeg_refusesWhatIsNotAJpeg() {
  QFile Jpeg(QStringLiteral(DAXIE_BANNER_JPEG));
  QVERIFY(Jpeg.open(QIODevice::ReadOnly));
  const QByteArray Good = Jpeg.readAll();
  QVERIFY(DecodeJpeg({}).isNull());
  QVERIFY(DecodeJpeg(QByteArrayView("not a picture")).isNull());
  QVERIFY(DecodeJpeg(QByteArrayView(Good).first(20)).isNull());  // the header cut short
  QByteArray Png;
  QFile PngFile(QStringLiteral(":/house-32.png"));
  QVERIFY(PngFile.open(QIODevice::ReadOnly));
  // A PNG is a valid picture that Qt itself can read. It must still be refused, so the decoder may
  // not fall back on guessing the format.
  QVERIFY(DecodeJpeg(PngFile.readAll()).isNull());
}

void FrmMainTest::dateTime_countsDaysFrom18991230() {
  using namespace std::chrono;
  const QTime Times[] = {QTime(0, 0), QTime(6, 0), QTime(12, 30, 45, 999), QTime(23, 59, 59, 999)};
  // The expected day count comes from the calendar in std::chrono, so it does not rest on QDate or
  // on the functions under test. Both directions are checked, and the result must match exactly,
  // without a tolerance.
  const auto Check = [&](int Year, unsigned Month, unsigned Day) {
    const auto Days = static_cast<double>(
        (sys_days{year{Year} / month{Month} / day{Day}} - sys_days{1899y / December / 30d}).count());
    for (const QTime& T : Times) {
      const QDateTime Value(QDate(Year, static_cast<int>(Month), static_cast<int>(Day)), T);
      const double Fraction = T.msecsSinceStartOfDay() / 86'400'000.0;
      // On days before day 0 the time of day is subtracted: 29 December 1899 at 06:00 is -1 - 0.25
      // = -1.25, not -0.75. Day 0 itself takes the other branch, so its times are positive
      // fractions.
      const TDateTime Expected = Days < 0 ? Days - Fraction : Days + Fraction;
      const QDateTime Back = TDateTimeToDateTime(Expected);
      if (DateTimeToTDateTime(Value) != Expected || Back.date() != Value.date() || Back.time() != T) return false;
    }
    return true;
  };
  for (int Offset = -800; Offset <= 800; ++Offset) {  // every day around day 0
    const year_month_day D{sys_days{1899y / December / 30d} + days{Offset}};
    QVERIFY2(Check(int(D.year()), unsigned(D.month()), unsigned(D.day())), qPrintable(QString::number(Offset)));
  }
  // The sample runs from the 1750s to the 9830s. A step of 997 days is no whole number of months
  // or years, so it lands on changing months and days.
  for (int Offset = -53'000; Offset <= 2'900'000; Offset += 997) {  // and a sample of the picker's range
    const year_month_day D{sys_days{1899y / December / 30d} + days{Offset}};
    QVERIFY2(Check(int(D.year()), unsigned(D.month()), unsigned(D.day())), qPrintable(QString::number(Offset)));
  }
  QCOMPARE(TDateTimeToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC));
  // The value lies 0.4 milliseconds before day 1. It is rounded to the nearest millisecond, and
  // that has to carry into the date; cutting it off would give 23:59:59.999 on the 30th.
  QCOMPARE(TDateTimeToDateTime(1.0 - 0.4 / 86'400'000), QDateTime(QDate(1899, 12, 31), QTime(0, 0), Qt::UTC));
  // Neither NaN nor infinity has a day number, so the result is an invalid QDateTime and not some
  // arbitrary date.
  QVERIFY(!TDateTimeToDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
  QVERIFY(!TDateTimeToDateTime(std::numeric_limits<double>::infinity()).isValid());
}

void FrmMainTest::narrowText_holdsTheNumeralsOnTheWindowsThreadOnly() {
  // Under a locale whose encoding lacks the numerals (the suite's Latin-1
  // run) the window moves its own thread to UTF-8; under UTF-8 and GBK it
  // keeps the locale's encoding.
  const QByteArray Locale = qgetenv("DAXIE_EXPECT_CODESET").isEmpty() ? "UTF-8" : qgetenv("DAXIE_EXPECT_CODESET");
  const bool Lacking = Locale == "ISO-8859-1";
  TFrmMain Window;
  Window.show();
  QVERIFY(NarrowTextHoldsNumerals());
  // nl_langinfo answers for the locale of the calling thread, here the one that made the window.
  // The same call on another thread, further down, can therefore give a different answer.
  QCOMPARE(QByteArray(nl_langinfo(CODESET)), Lacking ? QByteArray("UTF-8") : Locale);
  TypeDate(Find<QDateEdit>(Window, "DateTimePicker1"), QDate(1987, 11, 25));
  QCOMPARE(Find<QLineEdit>(Window, "TxtDate1")->text(), Q(u"壹仟玖佰捌拾柒年壹拾壹月贰拾伍日"));
  TypeTime(Find<QDateTimeEdit>(Window, "DateTimePicker2"), QTime(23, 59, 58));
  QCOMPARE(Find<QLineEdit>(Window, "TxtTime2")->text(), Q(u"二十三点五十九分五十八秒"));
  TBoxCloser Boxes;
  QTest::mouseClick(Find<QPushButton>(Window, "BtnCopy2"), Qt::LeftButton);
  // The text on the clipboard has gone through the narrow encoding and back, so numerals lost on
  // the way would show here even if the field looked right.
  QCOMPARE(QGuiApplication::clipboard()->text(), Q(u"壹玖捌柒年壹拾壹月贰拾伍日"));
  QCOMPARE(Boxes.Seen.size(), std::size_t{1});

  // Any other thread keeps the locale's encoding, and the converter its
  // documented behaviour there: one substitution byte for each numeral.
  QByteArray OtherCodeset;
  std::string OtherDate;
  // The lambda writes to the two locals by reference. The join at once afterwards keeps them alive
  // for the thread and lets them be read without a lock.
  std::thread([&] {
    // Copied into a QByteArray, since the buffer nl_langinfo returns may be overwritten by a later
    // call.
    OtherCodeset = nl_langinfo(CODESET);
    OtherDate = TCnDigits::DateToCnBank(true, 41210.0);  // 2012-10-28
  }).join();
  QCOMPARE(OtherCodeset, Locale);
  // 贰零壹贰年零壹拾月贰拾捌日 has 5 + 4 + 4 = 13 characters. None of them exists in Latin-1, 年, 月 and 日
  // included, so each becomes one byte 0x1A.
  if (Lacking) QCOMPARE(OtherDate, std::string(13, '\x1a'));
}

// The date handler puts the application-wide cursor back to the arrow, however
// many override cursors are set; the time handler leaves it alone.
void FrmMainTest::dateChange_restoresTheDefaultCursor() {
  TFrmMain Window;
  Window.show();
  auto* Date = Find<QDateEdit>(Window, "DateTimePicker1");
  auto* Time = Find<QDateTimeEdit>(Window, "DateTimePicker2");
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Override cursors form a stack. With two on it, a handler that restored only once would leave
  // the wait cursor showing and fail the test.
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  Time->setCurrentSection(QDateTimeEdit::SecondSection);
  Time->stepBy(1);
  QVERIFY(QGuiApplication::overrideCursor() != nullptr);
  QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
  Date->setCurrentSection(QDateTimeEdit::DaySection);
  Date->stepBy(1);
  // The outcome is kept and the stack emptied before the check, because a failing QVERIFY returns
  // at once and would leave the cursors set for whatever runs next.
  const bool Cleared = QGuiApplication::overrideCursor() == nullptr;
  while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
  QVERIFY(Cleared);
}

// Builds the QApplication, which has to exist before any widget, and then runs the slots. The
// class is declared in a source file, so the moc output with its meta-object has to be included
// below, after the class.
QTEST_MAIN(FrmMainTest)
#include "frmmain_test.moc"
