// Every text a field can hold shows whole, from its first character: every
// day 0001-01-01 ... 9999-12-31 in both date styles and every second of the
// day in both time styles. ctest runs this at the scales 1, 1.5 and 2 and with
// each of the two Chinese faces a desktop may have (WenQuanYi Micro Hei, Noto
// Sans CJK).
//
// The walk: every text is spelled, and its width at each font size the field
// may step down to is summed from the real font's advance of each character.
// The sum is the font's own width of the text because the font puts no
// kerning between any two of the characters the texts use (every pair is
// measured), and it is compared with Qt's own layout of the widest texts.
// From all the texts the walk takes, for each size, the widest one; each of
// these is put into the window's field, which must show it whole (Qt's
// scrolling tells), and a pixel larger it must not fit (the field stepped down
// only when it had to). Every other text is no wider at the smallest size the
// field ever uses, so it fits there or in a larger size: it shows whole too.
#include <QDateEdit>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrmMainTesting.h"
#include "UFrmMainQt.h"
#include "UNumeralEdit.h"
#ifndef Q_MOC_RUN  // moc of Qt 6.4 cannot read the C++20 library headers these include
#include "TextEncoding.h"
#include "UCnDigits.h"
#endif

namespace {

constexpr int FirstDay = -693'593;  // 0001-01-01
constexpr int LastDay = 2'958'465;  // 9999-12-31
constexpr int LayoutPixels = 13;    // the fields' font in the layout
constexpr std::size_t Sizes = LayoutPixels - TNumeralEdit::SmallestPixelSize + 1;

// The font size of step S down from the layout's (0 is the layout's own).
constexpr int PixelsAt(std::size_t S) { return LayoutPixels - static_cast<int>(S); }

// The n-th text a field can hold, as narrow (UTF-8) text; Count of them.
struct TTexts {
  long Count;
  std::function<std::string(long)> Text;
};

TTexts TextsOf(const QString& Field) {
  if (Field == u"TxtDate1")
    return {LastDay - FirstDay + 1, [](long N) { return TCnDigits::DateToCnUpper(false, double(FirstDay + N)); }};
  if (Field == u"TxtDate2")
    return {LastDay - FirstDay + 1, [](long N) { return TCnDigits::DateToCnBank(true, double(FirstDay + N)); }};
  if (Field == u"TxtTime1") return {86'400, [](long N) { return TCnDigits::TimeToCnUpper(true, double(N) / 86'400); }};
  // TxtTime2: style one through the window's alias list, as the window does it.
  auto List = std::make_shared<TStringList>();
  List->SetCommaText(WideToNarrow(TimeAliasText));
  auto Digits = std::make_shared<TCnDigits>();
  Digits->SetAlias(List.get());
  return {86'400, [Digits](long N) { return Digits->ApplyAlias(TCnDigits::TimeToCnUpper(true, double(N) / 86'400)); }};
}

// The characters of UTF-8 text (the suite's locale) as UTF-16 code units;
// every character the converter writes is in the Basic Multilingual Plane.
template <class TVisit>
bool ForEachUnit(const std::string& Text, TVisit&& Visit) {
  for (std::size_t I = 0; I < Text.size();) {
    const auto B = static_cast<unsigned char>(Text[I]);
    if (B < 0x80) {
      Visit(char16_t(B));
      I += 1;
    } else if ((B & 0xF0) == 0xE0 && I + 2 < Text.size()) {
      Visit(char16_t(((B & 0x0F) << 12) | ((Text[I + 1] & 0x3F) << 6) | (Text[I + 2] & 0x3F)));
      I += 3;
    } else {
      return false;
    }
  }
  return true;
}

QString FromUtf8(const std::string& Text) { return QString::fromUtf8(Text.data(), qsizetype(Text.size())); }

QFont AtSize(QFont Font, int Pixels) {
  Font.setPixelSize(Pixels);
  return Font;
}

// Where the line edit reads the middle of its first character, after a paint
// (which is when it scrolls its text to keep the cursor in sight).
int FirstCharacterMiddle(QLineEdit* Field) {
  Field->grab();
  for (int X = 0; X < Field->width(); ++X)
    if (Field->cursorPositionAt(QPoint(X, Field->height() / 2)) >= 1) return X;
  return -1;
}

// True when the field shows its whole text: with the cursor at the end the
// text has not scrolled, so nothing of it is out of sight at either end.
bool ShowsWhole(QLineEdit* Field) {
  const int Was = Field->cursorPosition();
  Field->setCursorPosition(0);
  const int AtStart = FirstCharacterMiddle(Field);
  Field->setCursorPosition(int(Field->text().size()));
  const int AtEnd = FirstCharacterMiddle(Field);
  Field->setCursorPosition(Was);
  Field->grab();
  return AtStart > 0 && AtStart == AtEnd;
}

}  // namespace

class FrmMainTextFitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void everyText_showsWhole_data();
  void everyText_showsWhole();
  void floor_aTextTooWideEvenThereStaysAtTheSmallestSize();
  void longestDate_throughThePicker();
  void fits_agreesWithTheFieldsOwnScrolling();
};

void FrmMainTextFitTest::initTestCase() {
  // The run is at the scale and with the face ctest asked for.
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  const double Scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
  QCOMPARE(Window.devicePixelRatioF(), Scale);
  const QString Face = qEnvironmentVariable("DAXIE_EXPECT_FONT");
  if (!Face.isEmpty()) QCOMPARE(QFontInfo(Find<QLineEdit>(Window, "TxtDate1")->font()).family(), Face);
}

void FrmMainTextFitTest::everyText_showsWhole_data() {
  QTest::addColumn<long>("Expected");
  QTest::newRow("TxtDate1") << long(LastDay - FirstDay + 1);
  QTest::newRow("TxtDate2") << long(LastDay - FirstDay + 1);
  QTest::newRow("TxtTime1") << 86'400L;
  QTest::newRow("TxtTime2") << 86'400L;
}

void FrmMainTextFitTest::everyText_showsWhole() {
  QFETCH(long, Expected);
  const QString Name = QString::fromLatin1(QTest::currentDataTag());
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  auto* Field = Window.findChild<TNumeralEdit*>(Name);
  QVERIFY(Field != nullptr);
  const QRect Place = Field->geometry();
  QCOMPARE(Field->LayoutFont().pixelSize(), LayoutPixels);

  // The real font's advance of each character, at each size the field may use.
  std::array<QFontMetricsF, Sizes> Metrics{
      QFontMetricsF(AtSize(Field->LayoutFont(), 13)), QFontMetricsF(AtSize(Field->LayoutFont(), 12)),
      QFontMetricsF(AtSize(Field->LayoutFont(), 11)), QFontMetricsF(AtSize(Field->LayoutFont(), 10)),
      QFontMetricsF(AtSize(Field->LayoutFont(), 9)),  QFontMetricsF(AtSize(Field->LayoutFont(), 8))};
  static_assert(Sizes == 6);
  std::vector<std::array<double, Sizes>> Advance(0x10000);
  std::vector<char16_t> Used;  // the characters met, in the order met

  // The walk over every text the field can hold.
  const TTexts Texts = TextsOf(Name);
  QCOMPARE(Texts.Count, Expected);
  std::array<double, Sizes> Widest{};
  std::array<long, Sizes> WidestText{};
  long Walked = 0;
  for (long N = 0; N < Texts.Count; ++N) {
    const std::string Text = Texts.Text(N);
    std::array<double, Sizes> Width{};
    const bool Decoded = ForEachUnit(Text, [&](char16_t C) {
      std::array<double, Sizes>& Of = Advance[C];
      if (Of[0] == 0) {
        for (std::size_t S = 0; S < Sizes; ++S) Of[S] = Metrics[S].horizontalAdvance(QChar(C));
        Used.push_back(C);
      }
      for (std::size_t S = 0; S < Sizes; ++S) Width[S] += Of[S];
    });
    if (!Decoded || Text.empty()) QFAIL(qPrintable(QStringLiteral("text %1 is not numerals").arg(N)));
    for (std::size_t S = 0; S < Sizes; ++S)
      if (Width[S] > Widest[S]) {
        Widest[S] = Width[S];
        WidestText[S] = N;
      }
    ++Walked;
  }
  QCOMPARE(Walked, Expected);  // every day, or every second, was walked
  qInfo("%s: %ld texts, %zu characters; widest at 13 px: %s, %.2f px", qPrintable(Name), Walked, Used.size(),
        qPrintable(FromUtf8(Texts.Text(WidestText[0]))), Widest[0]);

  // No kerning between any two of those characters, at any of the sizes: a
  // text's width is the sum of its characters' advances.
  for (std::size_t S = 0; S < Sizes; ++S)
    for (const char16_t A : Used)
      for (const char16_t B : Used) {
        const double Pair = Metrics[S].horizontalAdvance(QString(QChar(A)) + QChar(B));
        if (std::fabs(Pair - Advance[A][S] - Advance[B][S]) > 1.0 / 64)
          QFAIL(qPrintable(QStringLiteral("%1%2 kerned at %3 px").arg(QChar(A)).arg(QChar(B)).arg(PixelsAt(S))));
      }

  // The widest text at each size, in the window's field.
  int Smallest = LayoutPixels;
  for (std::size_t S = 0; S < Sizes; ++S) {
    const QString Text = FromUtf8(Texts.Text(WidestText[S]));
    // The sum is the line edit's own layout of the text.
    QTextLayout Line(Text, AtSize(Field->LayoutFont(), PixelsAt(S)));
    Line.beginLayout();
    const QTextLine Only = Line.createLine();
    Line.endLayout();
    const double Laid = Only.naturalTextWidth();
    QVERIFY2(std::fabs(Laid - Widest[S]) <= 1.0 / 64, qPrintable(Text));

    Field->SetWholeText(Text);
    const int Shown = Field->font().pixelSize();
    Smallest = std::min(Smallest, Shown);
    QVERIFY2(Field->cursorPosition() == 0, qPrintable(Text));
    QVERIFY2(ShowsWhole(Field), qPrintable(Text + QStringLiteral(" at %1 px").arg(Shown)));
    if (Shown < LayoutPixels) {  // a pixel larger it would not have shown whole
      Field->setFont(AtSize(Field->LayoutFont(), Shown + 1));
      QVERIFY2(!ShowsWhole(Field), qPrintable(Text + QStringLiteral(" fits at %1 px").arg(Shown + 1)));
    }
  }
  // Every text fits at the smallest size the field uses: none is wider there
  // than the widest, which shows whole at that size.
  Field->SetWholeText(FromUtf8(Texts.Text(WidestText[static_cast<std::size_t>(LayoutPixels - Smallest)])));
  Field->setFont(AtSize(Field->LayoutFont(), Smallest));
  QVERIFY(ShowsWhole(Field));
  qInfo("%s: smallest font %d px", qPrintable(Name), Smallest);
  QCOMPARE(Field->geometry(), Place);  // the field keeps its place and size
}

void FrmMainTextFitTest::floor_aTextTooWideEvenThereStaysAtTheSmallestSize() {
  // No field text is this long; one that were would be shown at the smallest
  // size, cut at its end, never smaller and never left at the layout's size.
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  auto* Field = Window.findChild<TNumeralEdit*>(QStringLiteral("TxtDate1"));
  QVERIFY(Field != nullptr);
  for (const int Length : {40, 200}) {
    Field->SetWholeText(QString(Length, QChar(u'壹')));
    QCOMPARE(Field->font().pixelSize(), TNumeralEdit::SmallestPixelSize);
    QCOMPARE(Field->cursorPosition(), 0);
    QVERIFY(!ShowsWhole(Field));
  }
  QCOMPARE(TNumeralEdit::SmallestPixelSize, 8);
}

void FrmMainTextFitTest::longestDate_throughThePicker() {
  // 1987-11-25, the 16-character date whose 壹 the field used to scroll away.
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  auto* Picker = Find<QDateEdit>(Window, "DateTimePicker1");
  Picker->setDate(QDate(1987, 11, 25));
  auto* Field = Find<QLineEdit>(Window, "TxtDate1");
  QCOMPARE(Field->text(), QString::fromUtf16(u"壹仟玖佰捌拾柒年壹拾壹月贰拾伍日"));
  QCOMPARE(Field->cursorPosition(), 0);
  QVERIFY(Field->font().pixelSize() < LayoutPixels);
  QVERIFY(ShowsWhole(Field));
  Picker->setDate(QDate(2024, 3, 5));  // a short date is shown in the layout's font again
  QCOMPARE(Field->font().pixelSize(), LayoutPixels);
  QVERIFY(ShowsWhole(Field));
}

void FrmMainTextFitTest::fits_agreesWithTheFieldsOwnScrolling() {
  // Texts of every width, a pixel apart, around the width at which the field
  // starts to scroll: the field's own judgement (Fits) must be Qt's. Where the
  // last glyph's ink reaches past its advance ("W"), the field counts that ink
  // too and may step down where Qt would not yet scroll: Fits is then only
  // never wrong the other way.
  TFrmMain Window;
  Window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Window));
  auto* Field = Window.findChild<TNumeralEdit*>(QStringLiteral("TxtDate1"));
  for (const int Pixels : {13, 12, 11}) {
    const QFont Font = AtSize(Field->LayoutFont(), Pixels);
    const QFontMetricsF Metrics(Font);
    struct TText {
      double Width;
      QString Text;
      bool Overhangs;
    };
    std::vector<TText> Texts;
    const QString Thin[] = {QString(),           QStringLiteral("."), QStringLiteral("i"),
                            QStringLiteral("1"), QStringLiteral("m"), QStringLiteral("W")};
    for (int Wide = 10; Wide <= 20; ++Wide)
      for (const QString& A : Thin)
        for (const QString& B : Thin)
          for (const QString& C : Thin) {
            const QString Text = QString(Wide, QChar(u'壹')) + A + B + C;
            QTextLayout Line(Text, Font);
            Line.beginLayout();
            const QTextLine Only = Line.createLine();
            Line.endLayout();
            const double Advance = Metrics.horizontalAdvance(Text);
            Texts.push_back({Advance, Text, Only.naturalTextWidth() > Advance});
          }
    std::sort(Texts.begin(), Texts.end(), [](const TText& A, const TText& B) { return A.Width < B.Width; });
    Field->setFont(Font);
    const auto Whole = [&](const QString& Text) {
      Field->setText(Text);
      return ShowsWhole(Field);
    };
    // The first text that does not show whole (the widths only grow).
    const auto Edge = std::partition_point(Texts.begin(), Texts.end(), [&](const TText& T) { return Whole(T.Text); });
    QVERIFY(Edge != Texts.begin() && Edge != Texts.end());
    int Exact = 0;
    for (const TText& T : Texts)
      if (std::fabs(T.Width - Edge->Width) <= 6) {
        const bool Fits = Field->Fits(T.Text, Font), Shown = Whole(T.Text);
        const QString What =
            T.Text + QStringLiteral(" %1 px: fits %2, shown whole %3").arg(T.Width).arg(Fits).arg(Shown);
        if (T.Overhangs) {
          QVERIFY2(!Fits || Shown, qPrintable(What));
        } else {
          QVERIFY2(Fits == Shown, qPrintable(What));
          ++Exact;
        }
      }
    QVERIFY(Exact > 20);
  }
}

QTEST_MAIN(FrmMainTextFitTest)
#include "frmmain_text_fit_test.moc"
