// The main window when something fails: a spelling call that throws (the
// converter's date, time and alias operations are wrapped at link time, see
// CMakeLists.txt, so that the test can make any one of them throw) and a busy
// clipboard. Each failure must reach the error box, leave the fields as far as
// the handler got (the pair emptied at its start, the first of the pair filled
// at most), release the handler's converter and list, and leave the program
// serving events as before.
#include "FrmMainTesting.h"
#include "LiveBlocks.h"
#include "UApplicationQt.h"
#include "UCommonServices.h"
#include "UFrmMainQt.h"
#ifndef Q_MOC_RUN  // moc of Qt 6.4 cannot read the C++20 library headers these include
#include "SysTypes.h"
#include "TextEncoding.h"
#include "UCnDigits.h"
#endif

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// --- The spelling calls, wrapped ---------------------------------------------

namespace {
enum class TFault { None, DateToCnUpper, DateToCnBank, TimeToCnUpper, ApplyAlias };
TFault Armed = TFault::None;
int Calls[5] = {};  // the spelling calls made, by TFault

void ThrowIf(TFault Which) {
  ++Calls[static_cast<int>(Which)];
  if (Armed == Which) throw std::runtime_error("Spelling failed");
}
}  // namespace

// The linker sends the window's calls to these (--wrap), and __real_* reach
// the converter itself. The names are the converter's own, unmangled; a member
// function takes its object first.
extern "C" {
std::string __real__ZN9TCnDigits13DateToCnUpperB5cxx11Ebd(bool, TDateTime);
std::string __real__ZN9TCnDigits12DateToCnBankB5cxx11Ebd(bool, TDateTime);
std::string __real__ZN9TCnDigits13TimeToCnUpperB5cxx11Ebd(bool, TDateTime);
std::string __real__ZNK9TCnDigits10ApplyAliasB5cxx11ESt17basic_string_viewIcSt11char_traitsIcEE(const TCnDigits*,
                                                                                                std::string_view);

std::string __wrap__ZN9TCnDigits13DateToCnUpperB5cxx11Ebd(bool DigitByDigitYear, TDateTime Value) {
  ThrowIf(TFault::DateToCnUpper);
  return __real__ZN9TCnDigits13DateToCnUpperB5cxx11Ebd(DigitByDigitYear, Value);
}
std::string __wrap__ZN9TCnDigits12DateToCnBankB5cxx11Ebd(bool DigitByDigitYear, TDateTime Value) {
  ThrowIf(TFault::DateToCnBank);
  return __real__ZN9TCnDigits12DateToCnBankB5cxx11Ebd(DigitByDigitYear, Value);
}
std::string __wrap__ZN9TCnDigits13TimeToCnUpperB5cxx11Ebd(bool WithSeconds, TDateTime Value) {
  ThrowIf(TFault::TimeToCnUpper);
  return __real__ZN9TCnDigits13TimeToCnUpperB5cxx11Ebd(WithSeconds, Value);
}
std::string __wrap__ZNK9TCnDigits10ApplyAliasB5cxx11ESt17basic_string_viewIcSt11char_traitsIcEE(const TCnDigits* This,
                                                                                                std::string_view Text) {
  ThrowIf(TFault::ApplyAlias);
  return __real__ZNK9TCnDigits10ApplyAliasB5cxx11ESt17basic_string_viewIcSt11char_traitsIcEE(This, Text);
}
}  // extern "C"

namespace {

QString Text(const QWidget& Window, const char* Field) { return Find<QLineEdit>(Window, Field)->text(); }

/// A change the user makes: one step of the picker's current part.
void StepDate(const QWidget& Window) {
  auto* Picker = Find<QDateTimeEdit>(Window, "DateTimePicker1");
  Picker->setCurrentSection(QDateTimeEdit::DaySection);
  Picker->stepBy(1);
}
void StepTime(const QWidget& Window) {
  auto* Picker = Find<QDateTimeEdit>(Window, "DateTimePicker2");
  Picker->setCurrentSection(QDateTimeEdit::SecondSection);
  Picker->stepBy(1);
}

/// After every failure: the next user change spells both fields again.
void CheckServesEvents(const QWidget& Window, TBoxCloser& Boxes) {
  const std::size_t Boxes0 = Boxes.Seen.size();
  StepDate(Window);
  StepTime(Window);
  QVERIFY(Text(Window, "TxtDate1").endsWith(u'日') && Text(Window, "TxtDate2").endsWith(u'日'));
  QVERIFY(Text(Window, "TxtTime1").endsWith(u'秒') && Text(Window, "TxtTime2").endsWith(u'秒'));
  QCOMPARE(Boxes.Seen.size(), Boxes0);  // no error box this time
}

}  // namespace

class FrmMainFaultTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Armed = TFault::None; }
  void spellingFault_reachesTheErrorBox_data();
  void spellingFault_reachesTheErrorBox();
  void spellingFault_releasesTheConverterAndTheList();
  void busyClipboard_thenTheProgramGoesOn();
  void creation_spellsEachFieldOnce();
};

// Setting the pickers at creation raises no change event of their own: the
// fields are spelled once each, by the two handlers creation runs.
void FrmMainFaultTest::creation_spellsEachFieldOnce() {
  std::fill(std::begin(Calls), std::end(Calls), 0);
  TFrmMain Window;
  QCOMPARE(Calls[static_cast<int>(TFault::DateToCnUpper)], 1);
  QCOMPARE(Calls[static_cast<int>(TFault::DateToCnBank)], 1);
  QCOMPARE(Calls[static_cast<int>(TFault::TimeToCnUpper)], 2);  // style one, and again for style two
  QCOMPARE(Calls[static_cast<int>(TFault::ApplyAlias)], 1);
}

void FrmMainFaultTest::spellingFault_reachesTheErrorBox_data() {
  QTest::addColumn<int>("Fault");
  QTest::addColumn<bool>("DateHandler");
  QTest::addColumn<bool>("FirstFilled");  // the first field of the pair was set before the fault
  QTest::newRow("DateToCnUpper") << int(TFault::DateToCnUpper) << true << false;
  QTest::newRow("DateToCnBank") << int(TFault::DateToCnBank) << true << true;
  QTest::newRow("TimeToCnUpper") << int(TFault::TimeToCnUpper) << false << false;
  QTest::newRow("ApplyAlias") << int(TFault::ApplyAlias) << false << true;
}

void FrmMainFaultTest::spellingFault_reachesTheErrorBox() {
  QFETCH(int, Fault);
  QFETCH(bool, DateHandler);
  QFETCH(bool, FirstFilled);
  TFrmMain Window;
  Window.show();
  const char* First = DateHandler ? "TxtDate1" : "TxtTime1";
  const char* Second = DateHandler ? "TxtDate2" : "TxtTime2";
  const char* OtherFirst = DateHandler ? "TxtTime1" : "TxtDate1";
  const char* OtherSecond = DateHandler ? "TxtTime2" : "TxtDate2";
  const QString Others[] = {Text(Window, OtherFirst), Text(Window, OtherSecond)};
  TBoxCloser Boxes;

  Armed = static_cast<TFault>(Fault);
  DateHandler ? StepDate(Window) : StepTime(Window);
  Armed = TFault::None;

  QCOMPARE(Boxes.Seen.size(), std::size_t{1});
  QCOMPARE(Boxes.Seen[0].Title, QString::fromUtf16(ApplicationTitle));
  QCOMPARE(Boxes.Seen[0].Text, QStringLiteral("Spelling failed."));
  QCOMPARE(Boxes.Seen[0].Icon, QMessageBox::Critical);
  // The pair stays as far as the handler got; the other pair is untouched.
  QCOMPARE(Text(Window, First).isEmpty(), !FirstFilled);
  QVERIFY(Text(Window, Second).isEmpty());
  QCOMPARE(Text(Window, OtherFirst), Others[0]);
  QCOMPARE(Text(Window, OtherSecond), Others[1]);
  CheckServesEvents(Window, Boxes);
}

void FrmMainFaultTest::spellingFault_releasesTheConverterAndTheList() {
  TFrmMain Window;
  Window.show();
  TBoxCloser Boxes;
  const auto FailMany = [&](int Count) {
    for (int I = 0; I < Count; ++I) {
      Armed = I % 2 ? TFault::DateToCnBank : TFault::ApplyAlias;
      I % 2 ? StepDate(Window) : StepTime(Window);
    }
    Armed = TFault::None;
  };
  FailMany(50);  // Qt's own caches settle
  const long Live = LiveHeapBlocks();
  const std::size_t Boxes0 = Boxes.Seen.size();
  FailMany(1000);
  QCOMPARE(Boxes.Seen.size() - Boxes0, std::size_t{1000});
  QVERIFY2(LiveHeapBlocks() - Live < 100, qPrintable(QString::number(LiveHeapBlocks() - Live)));
  CheckServesEvents(Window, Boxes);
}

void FrmMainFaultTest::busyClipboard_thenTheProgramGoesOn() {
  TFrmMain Window;
  Window.show();
  TFakeShell Shell;
  const TShellServicesOverride Use(Shell);
  TBoxCloser Boxes;
  const char* Buttons[] = {"BtnCopy1", "BtnCopy2", "BtnCopy3", "BtnCopy4"};
  const char* Fields[] = {"TxtDate1", "TxtDate2", "TxtTime1", "TxtTime2"};
  for (int I = 0; I < 4; ++I) {
    Shell.Busy = true;
    QTest::mouseClick(Find<QPushButton>(Window, Buttons[I]), Qt::LeftButton);
    QCOMPARE(Boxes.Seen.size(), std::size_t(2 * I + 1));  // the error box and no success box
    QCOMPARE(Boxes.Seen.back().Text, QStringLiteral("Cannot open clipboard."));
    QCOMPARE(Boxes.Seen.back().Icon, QMessageBox::Critical);
    QCOMPARE(Shell.Held, std::string("earlier content"));
    // A picker change is served as before, and so is the next copy.
    CheckServesEvents(Window, Boxes);
    Shell.Busy = false;
    QTest::mouseClick(Find<QPushButton>(Window, Buttons[I]), Qt::LeftButton);
    QCOMPARE(Boxes.Seen.size(), std::size_t(2 * I + 2));
    QCOMPARE(Boxes.Seen.back().Icon, QMessageBox::Information);
    QCOMPARE(QString::fromStdU16String(NarrowToWide(Shell.Held)), Text(Window, Fields[I]));
    Shell.Held = "earlier content";
  }
}

QTEST_MAIN(FrmMainFaultTest)
#include "frmmain_fault_test.moc"
