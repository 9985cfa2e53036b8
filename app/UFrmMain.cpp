/*
 * Builds the main window in code and turns the picked date and time into Chinese numerals. The
 * constructor creates and wires the controls, then sets both pickers to the current time and fills
 * the four fields. After that, a picker's change signal rewrites the two fields that belong to it,
 * and a copy button sends the current text of one field to the clipboard. Fields and converter
 * exchange narrow text, so what is shown passes through the thread's locale encoding. No converter
 * is kept between events, and the handlers run inside HandleExceptions, so a failure ends that
 * handler only.
 */
#include "UFrmMain.h"

#include "TextEncoding.h"
#include "UApplication.h"
#include "UCnDigits.h"
#include "UCommon.h"
#include "UDateTimePicker.h"
#include "UJpegImage.h"
#include "ULayoutFonts.h"
#include "UPngImage.h"

#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <memory>
#include <string>

namespace {

// The length is passed along because a string view need not end in a null character.
QString FromUtf16(std::u16string_view Text) {
  return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Control texts and converter texts meet through the platform layer's
// conversion: the converter's narrow text is in the thread's locale encoding.
void SetNarrowText(QLineEdit* Field, const std::string& Text) {
  Field->setText(QString::fromStdU16String(NarrowToWide(Text)));
}

std::string NarrowText(const QLineEdit* Field) { return WideToNarrow(Field->text().toStdU16String()); }

/// The layout's font at PixelHeight: "MS Sans Serif" where the system has it,
/// else a face that shows the Chinese texts (ULayoutFonts.h).
QFont LayoutFont(int PixelHeight, bool Bold = false) {
  QFont Font;
  Font.setFamilies(LayoutFontFamilies());
  // Pixels rather than points, because the control bounds are fixed pixel rectangles too; a point
  // size would grow with the screen's DPI and overflow them.
  Font.setPixelSize(PixelHeight);
  Font.setBold(Bold);
  return Font;
}

// Returns the same pointer with its concrete type, so a control can be created, placed and stored
// in one expression. The Qt parent passed to the control's constructor owns it, and Bounds is
// relative to that parent.
template <class TControl>
TControl* Place(TControl* Control, const char* Name, const QString& AccessibleName, QRect Bounds) {
  Control->setObjectName(QString::fromLatin1(Name));
  Control->setAccessibleName(AccessibleName);
  Control->setGeometry(Bounds);
  return Control;
}

QFrame* MakePanel(QWidget* Parent, const char* Name, const QString& AccessibleName, QRect Bounds) {
  auto* Panel = Place(new QFrame(Parent), Name, AccessibleName, Bounds);
  Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);  // a raised 1-pixel bevel
  Panel->setLineWidth(1);
  return Panel;
}

/// A static text: sized to its caption (never narrower than the layout gives
/// it), on its parent's background.
QLabel* MakeText(QWidget* Parent, const char* Name, const QString& Caption, QRect Bounds,
                 const QFont& Font) {
  auto* Text = Place(new QLabel(Caption, Parent), Name, Caption, Bounds);
  Text->setFont(Font);
  Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Must come after setFont, since the size hint is measured with the label's current font. With a
  // layout width of 124, a hint of 140 widens the label to 140 and a hint of 110 leaves it at 124;
  // the height stays as given.
  Text->resize(std::max(Bounds.width(), Text->sizeHint().width()), Bounds.height());
  return Text;
}

QLineEdit* MakeField(QWidget* Parent, const char* Name, const QString& AccessibleName, QRect Bounds) {
  auto* Field = Place(new QLineEdit(Parent), Name, AccessibleName, Bounds);
  Field->setFont(LayoutFont(13));
  Field->setReadOnly(true);  // selectable and copyable, not editable
  return Field;
}

QPushButton* MakeCopyButton(QWidget* Parent, const char* Name, const QString& AccessibleName, QRect Bounds) {
  auto* Button = Place(new QPushButton(QStringLiteral("复制"), Parent), Name, AccessibleName, Bounds);
  Button->setAutoDefault(false);
  return Button;
}

// The picture is drawn at its own size unless the caller turns on scaled contents, as is done for
// Image1.
QLabel* MakePicture(QWidget* Parent, const char* Name, const QString& AccessibleName, QRect Bounds,
                    const QPixmap& Picture) {
  auto* Image = Place(new QLabel(Parent), Name, AccessibleName, Bounds);
  Image->setPixmap(Picture);
  return Image;
}

// A label has no click signal, so Handler watches its events instead. The filter in TFrmMain
// compares against its three known links: another link needs this call and an entry in
// eventFilter. WindowText is the colour a label draws its text in, so it changes nothing visible
// on a picture.
void MakeLink(QWidget* Link, QObject* Handler) {
  QPalette Blue = Link->palette();
  Blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  Link->setPalette(Blue);
  Link->setCursor(Qt::PointingHandCursor);
  Link->installEventFilter(Handler);
}

// If the resource cannot be opened, the result is a null pixmap and the header simply has no
// picture.
QPixmap BannerPicture() {
  QFile Jpeg(QStringLiteral(":/banner.jpg"));
  if (!Jpeg.open(QIODevice::ReadOnly)) return {};
  return QPixmap::fromImage(DecodeJpeg(Jpeg.readAll()));
}

// Override cursors form a stack, and one restore removes only the top one, hence the loop until
// none is left.
void RestoreDefaultCursor() {
  while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
}

}  // namespace

// CustomizeWindowHint switches off the default title bar buttons, so only those listed appear and
// there is no maximise button.
TFrmMain::TFrmMain(QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("FrmMain"));
  setWindowTitle(QStringLiteral("楠舟日期大写转换器 V1.0"));
  setAccessibleName(windowTitle());
  setWindowIcon(QIcon(QPixmap::fromImage(ReadPng(QStringLiteral(":/calendar-32.png")))));
  setFont(LayoutFont(11));
  setFixedSize(600, 397);  // the client area; no resizing, no maximising
  CreateControls();
  // With an available area of 1920 x 1040 at the origin, its centre is (959, 519) and that of the
  // 600 x 397 window is (299, 198), so the window moves to (660, 321). Without a primary screen
  // the position is left to the system.
  if (const QScreen* Screen = QGuiApplication::primaryScreen())
    move(Screen->availableGeometry().center() - rect().center());
  // Has to follow CreateControls, because it uses the pickers and fields. An exception here is
  // shown in the error box and the window is still constructed.
  HandleExceptions([this] { FormCreate(); });  // the creation event
}

// Parents are created before their children: Panel2 first, then Panel1 inside it, then the title
// and picture inside Panel1. Signals are connected last, so no handler runs while controls it
// needs are still missing.
void TFrmMain::CreateControls() {
  const QFont Form = LayoutFont(11);
  const QFont Plain = LayoutFont(13);
  const QFont Bold = LayoutFont(13, true);
  const QString Home = FromUtf16(HomePageUrl);

  Panel2 = MakePanel(this, "Panel2", QStringLiteral("日期和时间"), {0, 0, 600, 348});
  TxtHome = MakeText(this, "TxtHome", Home, {61, 370, 134, 20}, Plain);
  // Replaces the name MakeText took from the caption, so a screen reader says what the address is
  // before reading it.
  TxtHome->setAccessibleName(QStringLiteral("主页 ") + Home);
  ImgHome = MakePicture(this, "ImgHome", QStringLiteral("主页"), {25, 356, 32, 32},
                        QPixmap::fromImage(ReadPng(QStringLiteral(":/house-32.png"))));
  ImgHome->resize(ImgHome->pixmap().size());  // the control takes the picture's size
  StaticText3 = MakeText(this, "StaticText3", QStringLiteral("如果感觉好用，请推荐给您身边的朋友们！"),
                         {352, 372, 232, 17}, Form);

  DateTimePicker1 = Place(new TDatePicker(Panel2), "DateTimePicker1", QStringLiteral("日期"), {100, 100, 131, 24});
  DateTimePicker1->setFont(Plain);
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy 年MM 月dd 日"));
  DateTimePicker2 = Place(new TTimePicker(Panel2), "DateTimePicker2", QStringLiteral("时间"), {100, 227, 121, 24});
  DateTimePicker2->setFont(Plain);
  DateTimePicker2->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  // HH without an AM/PM part counts from 00 to 23.
  DateTimePicker2->setDisplayFormat(QStringLiteral("HH 时mm 分ss 秒"));

  StaticText1 = MakeText(Panel2, "StaticText1", QStringLiteral("日期："), {28, 102, 43, 20}, Bold);
  StaticText2 = MakeText(Panel2, "StaticText2", QStringLiteral("时间："), {28, 230, 43, 20}, Bold);
  StaticText5 = MakeText(Panel2, "StaticText5", QStringLiteral("普通格式："), {28, 139, 64, 20}, Plain);
  StaticText6 = MakeText(Panel2, "StaticText6", QStringLiteral("银行格式："), {28, 176, 64, 20}, Plain);
  TxtDate1 = MakeField(Panel2, "TxtDate1", QStringLiteral("日期，普通格式"), {100, 137, 200, 24});
  TxtDate2 = MakeField(Panel2, "TxtDate2", QStringLiteral("日期，银行格式"), {100, 174, 200, 24});

  // Sits just inside the 1-pixel bevel of Panel2: 600 less one pixel on either side gives 598.
  Panel1 = MakePanel(Panel2, "Panel1", QStringLiteral("标题"), {1, 1, 598, 73});
  // A child widget does not paint its own background by default; without this the white set below
  // would not show.
  Panel1->setAutoFillBackground(true);
  QPalette White = Panel1->palette();
  White.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(White);

  StaticText4 = MakeText(Panel2, "StaticText4", QStringLiteral("格式二："), {28, 304, 52, 20}, Plain);
  TxtTime2 = MakeField(Panel2, "TxtTime2", QStringLiteral("时间，格式二"), {100, 301, 200, 24});
  TxtTime1 = MakeField(Panel2, "TxtTime1", QStringLiteral("时间，格式一"), {100, 264, 200, 24});
  StaticText7 = MakeText(Panel2, "StaticText7", QStringLiteral("格式一："), {28, 267, 52, 20}, Plain);
  StaticText8 = MakeText(Panel1, "StaticText8", QStringLiteral("欢迎使用楠舟日期大写转换器"), {24, 16, 407, 41},
                         LayoutFont(32, true));
  Image1 = MakePicture(Panel1, "Image1", QStringLiteral("日历"), {492, 1, 105, 71}, BannerPicture());
  Image1->setScaledContents(true);  // the 100 x 73 picture stretched to the control

  BtnCopy1 = MakeCopyButton(Panel2, "BtnCopy1", QStringLiteral("复制普通格式日期"), {315, 137, 75, 25});
  BtnCopy2 = MakeCopyButton(Panel2, "BtnCopy2", QStringLiteral("复制银行格式日期"), {315, 174, 75, 25});
  BtnCopy3 = MakeCopyButton(Panel2, "BtnCopy3", QStringLiteral("复制格式一时间"), {315, 262, 75, 25});
  BtnCopy4 = MakeCopyButton(Panel2, "BtnCopy4", QStringLiteral("复制格式二时间"), {315, 302, 75, 25});
  StaticText10 = MakeText(Panel2, "StaticText10", QStringLiteral("推荐："), {415, 304, 42, 20}, Plain);
  TxtRmb = MakeText(Panel2, "TxtRmb", QStringLiteral("楠舟人民币大写转换器"), {450, 304, 124, 20}, Plain);

  MakeLink(TxtHome, this);
  MakeLink(ImgHome, this);
  MakeLink(TxtRmb, this);

  // Screen readers name each field by its label.
  StaticText1->setBuddy(DateTimePicker1);
  StaticText2->setBuddy(DateTimePicker2);
  StaticText5->setBuddy(TxtDate1);
  StaticText6->setBuddy(TxtDate2);
  StaticText7->setBuddy(TxtTime1);
  StaticText4->setBuddy(TxtTime2);

  // Focus order 1 to 10, then back to 1.
  QWidget* const FocusOrder[] = {DateTimePicker1, TxtDate1, TxtDate2, DateTimePicker2, TxtTime1,
                                 TxtTime2,        BtnCopy1, BtnCopy2, BtnCopy3,        BtnCopy4};
  // Each call puts the second control directly after the first, so the pairs must be linked in
  // sequence; nine calls chain the ten controls.
  for (std::size_t I = 1; I < std::size(FocusOrder); ++I) setTabOrder(FocusOrder[I - 1], FocusOrder[I]);
  setTabOrder(FocusOrder[std::size(FocusOrder) - 1], FocusOrder[0]);

  // Makes a slot without parameters from a member function, so the signals' arguments (the new
  // date and time, the checked flag) are dropped and the handlers read the controls themselves.
  // The handler pointer is captured by value because the slot outlives this function.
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

bool TFrmMain::eventFilter(QObject* Watched, QEvent* Event) {
  // A click on a link is a left-button release over it, as with a button.
  if ((Watched == TxtHome || Watched == ImgHome || Watched == TxtRmb) &&
      Event->type() == QEvent::MouseButtonRelease) {
    // Both casts rely on the condition above: the event type proves the mouse event, and the three
    // watched objects are widgets.
    const auto* Mouse = static_cast<QMouseEvent*>(Event);
    const auto* Link = static_cast<QWidget*>(Watched);
    // Qt delivers the release to the widget that was pressed, even when the pointer has left it.
    // On a 32 x 32 picture a release at (40, 10) is outside and does nothing, so a click can be
    // cancelled by dragging away.
    if (Mouse->button() == Qt::LeftButton && Link->rect().contains(Mouse->position().toPoint())) {
      HandleExceptions([this] { TxtHomeClick(); });
      // Ends the handling of this event; other events and other buttons go on to the base class.
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

void TFrmMain::FormCreate() {
  DateTimePicker1->SetDateTime(Now());
  DateTimePicker2->SetDateTime(Now());  // the clock read a second time
  // Called directly so that the fields are filled whether or not setting the pickers reported a
  // change. If the date conversion throws, the time fields are not filled either.
  DateTimePicker1Change();
  DateTimePicker2Change();
}

void TFrmMain::DateTimePicker1Change() {
  // Cleared before converting, so a conversion that throws leaves a field empty instead of showing
  // the result for the previous date.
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
  // Must precede ApplyAlias, which works from these pairs.
  Digits->SetAlias(List.get());  // the converter copies the entries; the list stays ours
  SetNarrowText(TxtTime1, Digits->TimeToCnUpper(true, DateTimePicker2->DateTime()));
  // The same conversion as style one, then the pairs are applied: 贰拾时零伍分 becomes 二十点零五分, where 零
  // and 分 have no pair and stay.
  SetNarrowText(TxtTime2, Digits->ApplyAlias(Digits->TimeToCnUpper(true, DateTimePicker2->DateTime())));
}  // the converter and the list are released here, on every path; the cursor is left alone

void TFrmMain::BtnCopy1Click() { CopyField(TxtDate1); }
void TFrmMain::BtnCopy2Click() { CopyField(TxtDate2); }
void TFrmMain::BtnCopy3Click() { CopyField(TxtTime1); }
void TFrmMain::BtnCopy42Click() { CopyField(TxtTime2); }

// Copies what the field shows at the time of the click, without converting again or checking for
// an empty field.
void TFrmMain::CopyField(const QLineEdit* Field) {
  TCommon::CopyToClipboard(NarrowText(Field));  // a busy clipboard ends the handler here: no success box
  QMessageBox Box(QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("恭喜，复制成功！"),
                  QMessageBox::Ok, this);
  // Modal: returns once the box is closed, while the event loop keeps running inside the call.
  Box.exec();
}

// Shared by all three links, including TxtRmb, so they open the same address. It is called from
// eventFilter, inside HandleExceptions.
void TFrmMain::TxtHomeClick() { TCommon::OpenUrl(WideToNarrow(HomePageUrl)); }
