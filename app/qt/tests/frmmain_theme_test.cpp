// The window under a light and under dark themes (Qt's Fusion style with a
// light and dark palettes): every text reads, judged from the rendered
// window's pixels as the accessibility rules judge text (contrast ratio of at
// least 4.5 : 1 between the text's colour and its background). The white
// banner keeps black texts; the links are blue where the background is light
// and take the theme's link colour where it is dark.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "FrmMainTesting.h"
#include "UFrmMainQt.h"

namespace {

// The accessibility rules' relative luminance and contrast ratio (WCAG 2).
double Luminance(QColor Colour) {
  const auto Linear = [](double C) { return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4); };
  return 0.2126 * Linear(Colour.redF()) + 0.7152 * Linear(Colour.greenF()) + 0.0722 * Linear(Colour.blueF());
}

double Contrast(QColor A, QColor B) {
  const double La = Luminance(A), Lb = Luminance(B);
  return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

struct TRead {
  QColor Background, Text;
  double Ratio;
};

// The colours of a text as rendered in Area of Picture: its background is
// the area's commonest colour, its colour the pixel that stands out most.
TRead ReadText(const QImage& Picture, const QRect& Area) {
  std::map<QRgb, int> Count;
  for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
    for (int X = Area.left(); X <= Area.right(); ++X) ++Count[Picture.pixel(X, Y)];
  const QColor Background(std::max_element(Count.begin(), Count.end(), [](const auto& A, const auto& B) {
                            return A.second < B.second;
                          })->first);
  TRead Read{Background, Background, 1.0};
  for (const auto& [Rgb, N] : Count)
    if (const double Ratio = Contrast(QColor(Rgb), Background); Ratio > Read.Ratio)
      Read = {Background, QColor(Rgb), Ratio};
  return Read;
}

QPalette DarkPalette(QColor Link) {
  const QColor Window(50, 50, 50), Text(240, 240, 240), Base(36, 36, 36);
  QPalette Dark(Text, Window, Window.lighter(150), Window.darker(150), Window.darker(130), Text, Qt::white, Base,
                Window);
  Dark.setColor(QPalette::Button, Window);
  Dark.setColor(QPalette::ButtonText, Text);
  Dark.setColor(QPalette::Link, Link);
  Dark.setColor(QPalette::Highlight, QColor(48, 140, 198));
  Dark.setColor(QPalette::HighlightedText, Text);
  return Dark;
}

QPalette LightPalette() {
  const std::unique_ptr<QStyle> Fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  return Fusion->standardPalette();
}

// Where a control shows its text, in the window's rendered pixels.
QRect TextArea(const QWidget& Window, const QWidget* Control, double Scale) {
  QRect Area = Control->rect();
  if (qobject_cast<const QLineEdit*>(Control) != nullptr) Area = Area.adjusted(2, 2, -2, -2);    // inside the frame
  if (qobject_cast<const QPushButton*>(Control) != nullptr) Area = Area.adjusted(4, 4, -4, -4);  // inside the bevel
  Area.moveTopLeft(Control->mapTo(&Window, Area.topLeft()));
  return {QPoint(int(std::ceil(Area.left() * Scale)), int(std::ceil(Area.top() * Scale))),
          QPoint(int(std::floor((Area.right() + 1) * Scale)) - 1, int(std::floor((Area.bottom() + 1) * Scale)) - 1)};
}

// Checks every visible text of Window; returns how many.
int CheckEveryText(TFrmMain& Window) {
  const QImage Picture = Window.grab().toImage();
  const double Scale = Window.devicePixelRatioF();
  int Texts = 0;
  for (QWidget* Control : Window.findChildren<QWidget*>()) {
    if (!Control->isVisibleTo(&Window)) continue;
    QString Text;
    if (auto* Label = qobject_cast<QLabel*>(Control)) Text = Label->text();
    if (auto* Field = qobject_cast<QLineEdit*>(Control)) Text = Field->text();  // the fields and the pickers' texts
    if (auto* Button = qobject_cast<QPushButton*>(Control)) Text = Button->text();
    if (Text.isEmpty()) continue;
    const TRead Read = ReadText(Picture, TextArea(Window, Control, Scale));
    const QString Name =
        Control->objectName().isEmpty() ? Control->parentWidget()->objectName() : Control->objectName();
    if (Read.Ratio < 4.5) {
      qWarning("%s: %s on %s, %.2f : 1", qPrintable(Name), qPrintable(Read.Text.name()),
               qPrintable(Read.Background.name()), Read.Ratio);
      return -1;
    }
    ++Texts;
  }
  return Texts;
}

}  // namespace

class FrmMainThemeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();
  void everyText_reads_data();
  void everyText_reads();
  void themeChange_theLinksFollow();
};

void FrmMainThemeTest::initTestCase() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));  // the application owns it
}

void FrmMainThemeTest::cleanup() { QApplication::setPalette(LightPalette()); }

void FrmMainThemeTest::everyText_reads_data() {
  QTest::addColumn<QPalette>("Palette");
  QTest::addColumn<bool>("Dark");
  QTest::newRow("light") << LightPalette() << false;
  // A dark theme whose link colour reads on its background ...
  QTest::newRow("dark, light-blue links") << DarkPalette(QColor(138, 180, 248)) << true;
  // ... and one whose link colour (Fusion's dark highlight) is too dark to.
  QTest::newRow("dark, mid-blue links") << DarkPalette(QColor(48, 140, 198)) << true;
}

void FrmMainThemeTest::everyText_reads() {
  QFETCH(QPalette, Palette);
  QFETCH(bool, Dark);
  QApplication::setPalette(Palette);
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  QCOMPARE(CheckEveryText(Window), 21);  // 14 texts, 4 fields, 2 pickers, ... all read

  // The banner stays white with its heading black, in any theme.
  const auto* Heading = Find<QLabel>(Window, "StaticText8");
  QCOMPARE(Heading->palette().color(QPalette::Window), QColor(Qt::white));
  QCOMPARE(Heading->palette().color(QPalette::WindowText), QColor(Qt::black));
  for (const char* Name : {"TxtHome", "TxtRmb"}) {
    const QColor Link = Find<QLabel>(Window, Name)->palette().color(QPalette::WindowText);
    if (!Dark)
      QCOMPARE(Link, QColor(0, 0, 255));
    else if (Contrast(Palette.color(QPalette::Link), Palette.color(QPalette::Window)) >= 4.5)
      QCOMPARE(Link, Palette.color(QPalette::Link));  // the theme's own link colour where it reads
    else
      QVERIFY(Link != Palette.color(QPalette::WindowText) && Link.blue() > Link.red());  // still a blue
  }
}

void FrmMainThemeTest::themeChange_theLinksFollow() {
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  QCOMPARE(Find<QLabel>(Window, "TxtRmb")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  const QPalette Dark = DarkPalette(QColor(138, 180, 248));
  QApplication::setPalette(Dark);  // the desktop switches to a dark theme (Qt tells the window in an event)
  QTRY_COMPARE(Find<QLabel>(Window, "TxtRmb")->palette().color(QPalette::WindowText), Dark.color(QPalette::Link));
  QVERIFY(CheckEveryText(Window) > 0);
  QApplication::setPalette(LightPalette());  // and back
  QTRY_COMPARE(Find<QLabel>(Window, "TxtHome")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  QVERIFY(CheckEveryText(Window) > 0);
}

QTEST_MAIN(FrmMainThemeTest)
#include "frmmain_theme_test.moc"
