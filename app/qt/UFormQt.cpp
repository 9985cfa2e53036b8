#include "UFormQt.h"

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
#include <string>
#include <utility>

#include "TextEncoding.h"
#include "UApplicationQt.h"
#include "UCommon.h"
#include "UDateTimePicker.h"
#include "UJpegImage.h"
#include "ULayoutFonts.h"
#include "UNumeralEdit.h"
#include "UOneLine.h"
#include "UPngImage.h"
#include "UThreadEncoding.h"

QString FromUtf16(std::u16string_view Text) {
  return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}

namespace {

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
TControl* Place(TControl* Control, const TControlLayout& Layout) {
  Control->setObjectName(QString::fromLatin1(Layout.Name.data(), static_cast<qsizetype>(Layout.Name.size())));
  Control->setAccessibleName(QString::fromStdU16String(FrmMainAccessibleName(Layout)));
  Control->setGeometry(BoundsOf(Layout));
  if (Layout.FontHeight != FrmMainFontHeight || Layout.Bold)
    Control->setFont(LayoutFont(Layout.FontHeight, Layout.Bold));
  return Control;
}

QFrame* MakePanel(QWidget* Parent, const TControlLayout& Layout) {
  auto* Panel = Place(new QFrame(Parent), Layout);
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
  auto* Text = Place(new QLabel(Caption, Parent), Layout);
  Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Text->resize(std::max(Layout.Bounds.Width, Text->sizeHint().width()), Layout.Bounds.Height);
  return Text;
}

TNumeralEdit* MakeField(QWidget* Parent, const TControlLayout& Layout) {
  auto* Field = Place(new TNumeralEdit(Parent), Layout);
  Field->SetLayoutFont(Field->font());  // a text too long for it is shown smaller
  Field->setReadOnly(true);             // selectable and copyable, not editable
  Field->setFocusPolicy(Layout.TabOrder != 0 ? Qt::StrongFocus : Qt::ClickFocus);
  return Field;
}

/// One line in Entry, as in the browser's one-line fields: a cell copied from
/// a spreadsheet brings its line break along (CR LF), which QLineEdit keeps.
/// Text is made one line (OneLine) with the cursor after the same characters.
/// True when Text had any, and is set again.
bool KeepOneLine(QLineEdit* Entry, const QString& Text) {
  const std::u16string_view Typed(reinterpret_cast<const char16_t*>(Text.utf16()),
                                  static_cast<std::size_t>(Text.size()));
  if (!HasLineBreak(Typed)) return false;
  const TOneLine Line = OneLine(Typed, static_cast<std::size_t>(Entry->cursorPosition()));
  Entry->setText(QString::fromStdU16String(Line.Text));
  Entry->setCursorPosition(static_cast<int>(Line.Cursor));
  return true;
}

/// A field the user types into (or pastes into), at the layout's font.
QLineEdit* MakeEntry(QWidget* Parent, const TControlLayout& Layout) { return Place(new QLineEdit(Parent), Layout); }

QPushButton* MakeButton(QWidget* Parent, const TControlLayout& Layout) {
  auto* Button = Place(new QPushButton(FromUtf16(Layout.Caption), Parent), Layout);
  Button->setAutoDefault(false);
  return Button;
}

QPixmap BannerPicture() {
  QFile Jpeg(QStringLiteral(":/banner.jpg"));
  if (!Jpeg.open(QIODevice::ReadOnly)) return {};
  return QPixmap::fromImage(DecodeJpeg(Jpeg.readAll()));
}

/// A picture: the banner stretched to the control, the house giving the
/// control its own size.
QLabel* MakePicture(QWidget* Parent, const TControlLayout& Layout) {
  auto* Image = Place(new QLabel(Parent), Layout);
  Image->setPixmap(Layout.Picture == "banner" ? BannerPicture()
                                              : QPixmap::fromImage(ReadPng(QStringLiteral(":/house-32.png"))));
  Image->setScaledContents(Layout.Stretch);
  if (!Layout.Stretch) Image->resize(Image->pixmap().size());
  return Image;
}

template <class TPickerType>
TPickerType* MakePicker(QWidget* Parent, const TControlLayout& Layout) {
  auto* Picker = Place(new TPickerType(Parent), Layout);
  Picker->setDisplayFormat(FromUtf16(Layout.Caption));
  return Picker;
}

// X to the power 2.4, for X in [0, 1]: X squared times the fifth root of X
// squared, the root by Newton's steps, which fall from 1 straight to it. The
// window colours its links at start, and the maths library's pow would bring
// its tables into the window's memory for this alone; this agrees with it to
// the last bit or two.
double PowerTwoPointFour(double X) {
  const double Square = X * X;
  if (Square <= 0) return 0;
  double Root = 1;
  for (int Step = 0; Step < 100; ++Step) {
    const double Next = (4 * Root + Square / (Root * Root * Root * Root)) / 5;
    if (Next >= Root) break;  // no step down is left: the root, to the last bit
    Root = Next;
  }
  return Square * Root;
}

// Relative luminance and contrast ratio as the web's accessibility rules
// (WCAG 2) define them; 4.5 : 1 is what they ask of ordinary text.
double Luminance(const QColor& Colour) {
  const auto Linear = [](double Channel) {
    return Channel <= 0.04045 ? Channel / 12.92 : PowerTwoPointFour((Channel + 0.055) / 1.055);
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

}  // namespace

TFormQt::TFormQt(std::span<const TControlLayout> Layout, const char* ObjectName, std::u16string_view Caption,
                 int ClientWidth, int ClientHeight, QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      FLayout(Layout),
      FControls(Layout.size()) {
  // The converter's texts reach the fields, and the fields' texts the
  // clipboard, as narrow text of this thread: it must hold the numerals.
  UseNumeralEncoding();
  setObjectName(QString::fromLatin1(ObjectName));
  setWindowTitle(FromUtf16(Caption));
  setAccessibleName(windowTitle());
  setWindowIcon(QIcon(QPixmap::fromImage(ReadPng(QStringLiteral(":/calendar-32.png")))));
  setFont(LayoutFont(FrmMainFontHeight));
  setFixedSize(ClientWidth, ClientHeight);  // the client area; no resizing, no maximising
  CreateControls();
  if (const QScreen* Screen = QGuiApplication::primaryScreen())
    move(Screen->availableGeometry().center() - rect().center());
}

void TFormQt::CreateControls() {
  // In the layout's order: every parent comes before its controls.
  for (std::size_t I = 0; I < FLayout.size(); ++I) {
    const TControlLayout& Layout = FLayout[I];
    QWidget* Parent = Layout.Parent == "FrmMain" ? this : Control(*LayoutFind(FLayout, Layout.Parent));
    QWidget* Made = nullptr;
    switch (Layout.Kind) {
      case TControlKind::Panel:
        Made = MakePanel(Parent, Layout);
        break;
      case TControlKind::Picture:
        Made = MakePicture(Parent, Layout);
        break;
      case TControlKind::StaticText:
        Made = MakeText(Parent, Layout);
        break;
      case TControlKind::DatePicker: {
        auto* Picker = MakePicker<TDatePicker>(Parent, Layout);
        Picker->setCalendarPopup(true);
        Made = Picker;
        break;
      }
      case TControlKind::TimePicker: {
        auto* Picker = MakePicker<TTimePicker>(Parent, Layout);
        Picker->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        Made = Picker;
        break;
      }
      case TControlKind::Edit:
        Made = MakeField(Parent, Layout);
        break;
      case TControlKind::Entry:
        Made = MakeEntry(Parent, Layout);
        break;
      case TControlKind::Button:
        Made = MakeButton(Parent, Layout);
        break;
    }
    FControls[I] = Made;
    // A link: a hand, and a click (the left button let go over it) runs its
    // handler; its colour follows the background it stands on (ColourLinks).
    // Enter on a button clicks it, as Space does.
    if (Layout.Cursor == TControlCursor::HandPoint) Made->setCursor(Qt::PointingHandCursor);
    if (Layout.Link || Layout.EnterClicks) Made->installEventFilter(this);
    const TFrmMainHandler Handler = Layout.Handler;
    if (auto* Picker = qobject_cast<QDateTimeEdit*>(Made))
      connect(Picker, &QDateTimeEdit::dateTimeChanged, this, [this, Handler] { Run(Handler); });
    if (auto* Button = qobject_cast<QPushButton*>(Made))
      connect(Button, &QPushButton::clicked, this, [this, Handler] { Run(Handler); });
    if (Layout.Kind == TControlKind::Entry) {  // typed, pasted or cut: every change of its text
      auto* Entry = static_cast<QLineEdit*>(Made);
      connect(Entry, &QLineEdit::textChanged, this, [this, Entry, Handler](const QString& Text) {
        if (KeepOneLine(Entry, Text)) return;  // the handler runs for the line it leaves
        Run(Handler);
      });
    }
  }
  ColourLinks();

  // Screen readers name each picker and field by its label.
  for (std::size_t I = 0; I < FLayout.size(); ++I)
    if (!FLayout[I].LabelFor.empty())
      static_cast<QLabel*>(FControls[I])->setBuddy(Control(*LayoutFind(FLayout, FLayout[I].LabelFor)));

  // Focus order 1 to 10 as the layout numbers it, then back to 1.
  std::vector<QWidget*> FocusOrder;
  for (int Order = 1; const TControlLayout* Focused = LayoutFocus(FLayout, Order); ++Order)
    FocusOrder.push_back(Control(*Focused));
  for (std::size_t I = 1; I < FocusOrder.size(); ++I) setTabOrder(FocusOrder[I - 1], FocusOrder[I]);
  if (!FocusOrder.empty()) setTabOrder(FocusOrder.back(), FocusOrder.front());
}

const TControlLayout* TFormQt::LayoutOf(const QObject* Watched) const {
  for (std::size_t I = 0; I < FControls.size(); ++I)
    if (FControls[I] == Watched) return &FLayout[I];
  return nullptr;
}

void TFormQt::ColourLinks() {
  const QColor White = QColor::fromRgb(ColourRgb(TControlColour::White));
  for (std::size_t I = 0; I < FLayout.size(); ++I) {
    const TControlLayout& Layout = FLayout[I];
    if (!Layout.Link || Layout.FontColour == TControlColour::Default) continue;
    // The background is the theme's unless the link stands on the white band.
    // (On a change of theme the window hears of it before its panels do, so
    // the theme is read from the window itself.)
    const QColor Background = Layout.OnWhite ? White : palette().color(QPalette::Window);
    QPalette Colours = FControls[I]->palette();
    Colours.setColor(QPalette::WindowText,
                     LinkColour(QColor::fromRgb(ColourRgb(Layout.FontColour)), Background, palette()));
    FControls[I]->setPalette(Colours);
  }
}

void TFormQt::changeEvent(QEvent* Event) {
  QWidget::changeEvent(Event);
  if (Event->type() == QEvent::PaletteChange) ColourLinks();  // another theme: the links follow
}

bool TFormQt::eventFilter(QObject* Watched, QEvent* Event) {
  const TControlLayout* Layout = LayoutOf(Watched);
  // Enter on a focused copy button clicks it, as Space does (and as on Windows).
  if (Layout != nullptr && Layout->EnterClicks && Event->type() == QEvent::KeyPress) {
    const auto* Key = static_cast<QKeyEvent*>(Event);
    if ((Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) &&
        (Key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      static_cast<QPushButton*>(Watched)->click();
      return true;
    }
  }
  // A click on a link is a left-button release over it, as with a button.
  if (Layout != nullptr && Layout->Link && Event->type() == QEvent::MouseButtonRelease) {
    const auto* Mouse = static_cast<QMouseEvent*>(Event);
    const auto* Link = static_cast<QWidget*>(Watched);
    if (Mouse->button() == Qt::LeftButton && Link->rect().contains(Mouse->position().toPoint())) {
      Run(Layout->Handler);
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

std::string TFormQt::FieldText(const TControlLayout& Field) const {
  return WideToNarrow(static_cast<const QLineEdit*>(Control(Field))->text().toStdU16String());
}

void TFormQt::SetFieldText(const TControlLayout& Field, const std::string& Text) {
  static_cast<TNumeralEdit*>(Control(Field))->SetWholeText(QString::fromStdU16String(NarrowToWide(Text)));
}

void TFormQt::CopyToClipboard(const std::string& Text) { TCommon::CopyToClipboard(Text); }

void TFormQt::ShowCopiedBox() {
  QMessageBox Box(QMessageBox::Information, FromUtf16(CopiedBoxCaption), FromUtf16(CopiedBoxText), QMessageBox::Ok,
                  this);
  Box.exec();
}

void TFormQt::ShowErrorBox(std::u16string_view Text) { ShowErrorText(Text); }

void TFormQt::OpenUrl(const std::string& Address) { TCommon::OpenUrl(Address); }
