#include "UFrmMainQt.h"

#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "TextEncoding.h"
#include "UApplicationQt.h"
#include "UCnDigits.h"
#include "UCommon.h"
#include "UDateTimePicker.h"
#include "UJpegImage.h"
#include "ULayoutFonts.h"
#include "UNumeralEdit.h"
#include "UPngImage.h"
#include "UThreadEncoding.h"

namespace {

QString FromUtf16(std::u16string_view Text) {
  return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Control texts and converter texts meet through the platform layer's
// conversion: the converter's narrow text is in the thread's locale encoding.
void SetNarrowText(TNumeralEdit* Field, const std::string& Text) {
  Field->SetWholeText(QString::fromStdU16String(NarrowToWide(Text)));
}

std::string NarrowText(const QLineEdit* Field) { return WideToNarrow(Field->text().toStdU16String()); }

/// The layout's font at PixelHeight: "MS Sans Serif" where the system has it,
/// else a face that shows the Chinese texts (ULayoutFonts.h).
QFont LayoutFont(int PixelHeight, bool Bold = false) {
  QFont Font;
  Font.setFamilies(LayoutFontFamilies());
  Font.setPixelSize(PixelHeight);
  Font.setBold(Bold);
  return Font;
}

QRect BoundsOf(const TControlLayout& Layout) {
  return {Layout.Bounds.Left, Layout.Bounds.Top, Layout.Bounds.Width, Layout.Bounds.Height};
}

/// Name and place from the layout; the layout's font where it is not the
/// form's own (the control then inherits the window's font).
template <class TControl>
TControl* Place(TControl* Control, const TControlLayout& Layout, const QString& AccessibleName) {
  Control->setObjectName(QString::fromLatin1(Layout.Name.data(), static_cast<qsizetype>(Layout.Name.size())));
  Control->setAccessibleName(AccessibleName);
  Control->setGeometry(BoundsOf(Layout));
  if (Layout.FontHeight != FrmMainFontHeight || Layout.Bold)
    Control->setFont(LayoutFont(Layout.FontHeight, Layout.Bold));
  return Control;
}

QFrame* MakePanel(QWidget* Parent, const TControlLayout& Layout, const QString& AccessibleName) {
  auto* Panel = Place(new QFrame(Parent), Layout, AccessibleName);
  Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);  // a raised 1-pixel bevel
  Panel->setLineWidth(1);
  if (Layout.Colour == TControlColour::White) {
    Panel->setAutoFillBackground(true);
    // A fixed background, so fixed texts on it: black on white in any theme.
    QPalette White = Panel->palette();
    White.setColor(QPalette::Window, Qt::white);
    White.setColor(QPalette::WindowText, Qt::black);
    Panel->setPalette(White);
  }
  return Panel;
}

/// A static text: sized to its caption (never narrower than the layout gives
/// it), on its parent's background.
QLabel* MakeText(QWidget* Parent, const TControlLayout& Layout) {
  const QString Caption = FromUtf16(Layout.Caption);
  auto* Text = Place(new QLabel(Caption, Parent), Layout, Caption);
  Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Text->resize(std::max(Layout.Bounds.Width, Text->sizeHint().width()), Layout.Bounds.Height);
  return Text;
}

TNumeralEdit* MakeField(QWidget* Parent, const TControlLayout& Layout, const QString& AccessibleName) {
  auto* Field = Place(new TNumeralEdit(Parent), Layout, AccessibleName);
  Field->SetLayoutFont(Field->font());  // a text too long for it is shown smaller
  Field->setReadOnly(true);             // selectable and copyable, not editable
  return Field;
}

QPushButton* MakeCopyButton(QWidget* Parent, const TControlLayout& Layout, const QString& AccessibleName) {
  auto* Button = Place(new QPushButton(FromUtf16(Layout.Caption), Parent), Layout, AccessibleName);
  Button->setAutoDefault(false);
  return Button;
}

QLabel* MakePicture(QWidget* Parent, const TControlLayout& Layout, const QString& AccessibleName,
                    const QPixmap& Picture) {
  auto* Image = Place(new QLabel(Parent), Layout, AccessibleName);
  Image->setPixmap(Picture);
  Image->setScaledContents(Layout.Stretch);  // the banner stretched to the control
  return Image;
}

/// A link: the layout's cursor, and a click that runs its handler. Its colour
/// follows the background it stands on (TFrmMain::ColourLinks).
void MakeLink(QWidget* Link, const TControlLayout& Layout, QObject* Handler) {
  if (Layout.Cursor == TControlCursor::HandPoint) Link->setCursor(Qt::PointingHandCursor);
  Link->installEventFilter(Handler);
}

// Relative luminance and contrast ratio as the web's accessibility rules
// (WCAG 2) define them; 4.5 : 1 is what they ask of ordinary text.
double Luminance(const QColor& Colour) {
  const auto Linear = [](double Channel) {
    return Channel <= 0.04045 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * Linear(Colour.redF()) + 0.7152 * Linear(Colour.greenF()) + 0.0722 * Linear(Colour.blueF());
}

double Contrast(const QColor& A, const QColor& B) {
  const double La = Luminance(A), Lb = Luminance(B);
  return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

constexpr double ReadableContrast = 4.5;

/// The colour of a link on Background: the layout's fixed colour where it
/// reads there (a light background), else the palette's link colour, moved
/// towards the palette's text colour as far as it takes to read.
QColor LinkColour(const QColor& Fixed, const QColor& Background, const QPalette& Palette) {
  if (Contrast(Fixed, Background) >= ReadableContrast) return Fixed;
  const QColor Link = Palette.color(QPalette::Link), Text = Palette.color(QPalette::WindowText);
  for (int Step = 0; Step < 10; ++Step) {
    const double T = Step / 10.0;
    const QColor Mixed = QColor::fromRgbF(static_cast<float>(Link.redF() + (Text.redF() - Link.redF()) * T),
                                          static_cast<float>(Link.greenF() + (Text.greenF() - Link.greenF()) * T),
                                          static_cast<float>(Link.blueF() + (Text.blueF() - Link.blueF()) * T));
    if (Contrast(Mixed, Background) >= ReadableContrast) return Mixed;
  }
  return Text;
}

QPixmap BannerPicture() {
  QFile Jpeg(QStringLiteral(":/banner.jpg"));
  if (!Jpeg.open(QIODevice::ReadOnly)) return {};
  return QPixmap::fromImage(DecodeJpeg(Jpeg.readAll()));
}

void RestoreDefaultCursor() {
  while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
}

}  // namespace

TFrmMain::TFrmMain(QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  // The converter's texts reach the fields, and the fields' texts the
  // clipboard, as narrow text of this thread: it must hold the numerals.
  UseNumeralEncoding();
  setObjectName(QStringLiteral("FrmMain"));
  setWindowTitle(FromUtf16(FrmMainCaption));
  setAccessibleName(windowTitle());
  setWindowIcon(QIcon(QPixmap::fromImage(ReadPng(QStringLiteral(":/calendar-32.png")))));
  setFont(LayoutFont(FrmMainFontHeight));
  setFixedSize(FrmMainClientWidth, FrmMainClientHeight);  // the client area; no resizing, no maximising
  CreateControls();
  if (const QScreen* Screen = QGuiApplication::primaryScreen())
    move(Screen->availableGeometry().center() - rect().center());
  HandleExceptions([this] { FormCreate(); });  // the creation event
}

void TFrmMain::CreateControls() {
  const QString Home = FromUtf16(HomePageUrl);

  Panel2 = MakePanel(this, FrmMainLayout("Panel2"), QStringLiteral("日期和时间"));
  TxtHome = MakeText(this, FrmMainLayout("TxtHome"));
  TxtHome->setAccessibleName(QStringLiteral("主页 ") + Home);
  ImgHome = MakePicture(this, FrmMainLayout("ImgHome"), QStringLiteral("主页"),
                        QPixmap::fromImage(ReadPng(QStringLiteral(":/house-32.png"))));
  ImgHome->resize(ImgHome->pixmap().size());  // the control takes the picture's size
  StaticText3 = MakeText(this, FrmMainLayout("StaticText3"));

  DateTimePicker1 = Place(new TDatePicker(Panel2), FrmMainLayout("DateTimePicker1"), QStringLiteral("日期"));
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setDisplayFormat(FromUtf16(FrmMainLayout("DateTimePicker1").Caption));
  DateTimePicker2 = Place(new TTimePicker(Panel2), FrmMainLayout("DateTimePicker2"), QStringLiteral("时间"));
  DateTimePicker2->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  DateTimePicker2->setDisplayFormat(FromUtf16(FrmMainLayout("DateTimePicker2").Caption));

  StaticText1 = MakeText(Panel2, FrmMainLayout("StaticText1"));
  StaticText2 = MakeText(Panel2, FrmMainLayout("StaticText2"));
  StaticText5 = MakeText(Panel2, FrmMainLayout("StaticText5"));
  StaticText6 = MakeText(Panel2, FrmMainLayout("StaticText6"));
  TxtDate1 = MakeField(Panel2, FrmMainLayout("TxtDate1"), QStringLiteral("日期，普通格式"));
  TxtDate2 = MakeField(Panel2, FrmMainLayout("TxtDate2"), QStringLiteral("日期，银行格式"));

  Panel1 = MakePanel(Panel2, FrmMainLayout("Panel1"), QStringLiteral("标题"));

  StaticText4 = MakeText(Panel2, FrmMainLayout("StaticText4"));
  TxtTime2 = MakeField(Panel2, FrmMainLayout("TxtTime2"), QStringLiteral("时间，格式二"));
  TxtTime1 = MakeField(Panel2, FrmMainLayout("TxtTime1"), QStringLiteral("时间，格式一"));
  StaticText7 = MakeText(Panel2, FrmMainLayout("StaticText7"));
  StaticText8 = MakeText(Panel1, FrmMainLayout("StaticText8"));
  Image1 = MakePicture(Panel1, FrmMainLayout("Image1"), QStringLiteral("日历"), BannerPicture());

  BtnCopy1 = MakeCopyButton(Panel2, FrmMainLayout("BtnCopy1"), QStringLiteral("复制普通格式日期"));
  BtnCopy2 = MakeCopyButton(Panel2, FrmMainLayout("BtnCopy2"), QStringLiteral("复制银行格式日期"));
  BtnCopy3 = MakeCopyButton(Panel2, FrmMainLayout("BtnCopy3"), QStringLiteral("复制格式一时间"));
  BtnCopy4 = MakeCopyButton(Panel2, FrmMainLayout("BtnCopy4"), QStringLiteral("复制格式二时间"));
  StaticText10 = MakeText(Panel2, FrmMainLayout("StaticText10"));
  TxtRmb = MakeText(Panel2, FrmMainLayout("TxtRmb"));

  MakeLink(TxtHome, FrmMainLayout("TxtHome"), this);
  MakeLink(ImgHome, FrmMainLayout("ImgHome"), this);
  MakeLink(TxtRmb, FrmMainLayout("TxtRmb"), this);
  ColourLinks();
  for (QPushButton* Button : {BtnCopy1, BtnCopy2, BtnCopy3, BtnCopy4}) Button->installEventFilter(this);  // Enter

  // Screen readers name each field by its label.
  StaticText1->setBuddy(DateTimePicker1);
  StaticText2->setBuddy(DateTimePicker2);
  StaticText5->setBuddy(TxtDate1);
  StaticText6->setBuddy(TxtDate2);
  StaticText7->setBuddy(TxtTime1);
  StaticText4->setBuddy(TxtTime2);

  // Focus order 1 to 10 as the layout numbers it, then back to 1.
  QWidget* FocusOrder[FrmMainFocusCount] = {};
  for (int Order = 1; Order <= FrmMainFocusCount; ++Order) {
    const std::string_view Name = FrmMainFocusControl(Order)->Name;
    FocusOrder[Order - 1] = findChild<QWidget*>(QString::fromLatin1(Name.data(), static_cast<qsizetype>(Name.size())));
  }
  for (std::size_t I = 1; I < std::size(FocusOrder); ++I) setTabOrder(FocusOrder[I - 1], FocusOrder[I]);
  setTabOrder(FocusOrder[std::size(FocusOrder) - 1], FocusOrder[0]);

  const auto Guarded = [this](void (TFrmMain::*Handler)()) {
    return [this, Handler] { HandleExceptions([this, Handler] { (this->*Handler)(); }); };
  };
  connect(DateTimePicker1, &QDateTimeEdit::dateTimeChanged, this, Guarded(&TFrmMain::DateTimePicker1Change));
  connect(DateTimePicker2, &QDateTimeEdit::dateTimeChanged, this, Guarded(&TFrmMain::DateTimePicker2Change));
  connect(BtnCopy1, &QPushButton::clicked, this, Guarded(&TFrmMain::BtnCopy1Click));
  connect(BtnCopy2, &QPushButton::clicked, this, Guarded(&TFrmMain::BtnCopy2Click));
  connect(BtnCopy3, &QPushButton::clicked, this, Guarded(&TFrmMain::BtnCopy3Click));
  connect(BtnCopy4, &QPushButton::clicked, this, Guarded(&TFrmMain::BtnCopy42Click));
}

void TFrmMain::ColourLinks() {
  const std::pair<QLabel*, TControlColour> Links[] = {{TxtHome, FrmMainLayout("TxtHome").FontColour},
                                                      {TxtRmb, FrmMainLayout("TxtRmb").FontColour}};
  for (const auto& [Link, Fixed] : Links) {
    if (Fixed == TControlColour::Default) continue;
    // The background is the theme's unless the link's panel sets its own. (On
    // a change of theme the window hears of it before its panels do, so the
    // theme is read from the window itself.)
    const QWidget* Panel = Link->parentWidget();
    const QColor Background =
        (Panel->testAttribute(Qt::WA_SetPalette) ? Panel->palette() : palette()).color(QPalette::Window);
    QPalette Colours = Link->palette();
    Colours.setColor(QPalette::WindowText, LinkColour(QColor::fromRgb(ColourRgb(Fixed)), Background, palette()));
    Link->setPalette(Colours);
  }
}

void TFrmMain::changeEvent(QEvent* Event) {
  QWidget::changeEvent(Event);
  if (Event->type() == QEvent::PaletteChange) ColourLinks();  // another theme: the links follow
}

bool TFrmMain::eventFilter(QObject* Watched, QEvent* Event) {
  // Enter on a focused copy button clicks it, as Space does (and as on Windows).
  if ((Watched == BtnCopy1 || Watched == BtnCopy2 || Watched == BtnCopy3 || Watched == BtnCopy4) &&
      Event->type() == QEvent::KeyPress) {
    const auto* Key = static_cast<QKeyEvent*>(Event);
    if ((Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) &&
        (Key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      static_cast<QPushButton*>(Watched)->click();
      return true;
    }
  }
  // A click on a link is a left-button release over it, as with a button.
  if ((Watched == TxtHome || Watched == ImgHome || Watched == TxtRmb) && Event->type() == QEvent::MouseButtonRelease) {
    const auto* Mouse = static_cast<QMouseEvent*>(Event);
    const auto* Link = static_cast<QWidget*>(Watched);
    if (Mouse->button() == Qt::LeftButton && Link->rect().contains(Mouse->position().toPoint())) {
      HandleExceptions([this] { TxtHomeClick(); });
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

void TFrmMain::FormCreate() {
  DateTimePicker1->SetDateTime(Now());
  DateTimePicker2->SetDateTime(Now());  // the clock read a second time
  DateTimePicker1Change();
  DateTimePicker2Change();
}

void TFrmMain::DateTimePicker1Change() {
  TxtDate1->clear();
  TxtDate2->clear();
  const auto Digits = std::make_unique<TCnDigits>();
  SetNarrowText(TxtDate1, Digits->DateToCnUpper(false, DateTimePicker1->DateTime()));
  SetNarrowText(TxtDate2, Digits->DateToCnBank(true, DateTimePicker1->DateTime()));
  RestoreDefaultCursor();
}  // the converter is released here, on every path

void TFrmMain::DateTimePicker2Change() {
  const auto List = std::make_unique<TStringList>();
  List->SetCommaText(WideToNarrow(TimeAliasText));  // its 11 pairs, in the thread's narrow encoding
  TxtTime1->clear();
  TxtTime2->clear();
  const auto Digits = std::make_unique<TCnDigits>();
  Digits->SetAlias(List.get());  // the converter copies the entries; the list stays ours
  SetNarrowText(TxtTime1, Digits->TimeToCnUpper(true, DateTimePicker2->DateTime()));
  SetNarrowText(TxtTime2, Digits->ApplyAlias(Digits->TimeToCnUpper(true, DateTimePicker2->DateTime())));
}  // the converter and the list are released here, on every path; the cursor is left alone

void TFrmMain::BtnCopy1Click() { CopyField(TxtDate1); }
void TFrmMain::BtnCopy2Click() { CopyField(TxtDate2); }
void TFrmMain::BtnCopy3Click() { CopyField(TxtTime1); }
void TFrmMain::BtnCopy42Click() { CopyField(TxtTime2); }

void TFrmMain::CopyField(const QLineEdit* Field) {
  TCommon::CopyToClipboard(NarrowText(Field));  // a busy clipboard ends the handler here: no success box
  QMessageBox Box(QMessageBox::Information, FromUtf16(CopiedBoxCaption), FromUtf16(CopiedBoxText), QMessageBox::Ok,
                  this);
  Box.exec();
}

void TFrmMain::TxtHomeClick() { TCommon::OpenUrl(WideToNarrow(HomePageUrl)); }
