/*
 * Carries texts between the amount window's Qt fields and its logic as UTF-16, and sets the
 * window's icon and first focus.
 */
#include "UFrmRmbQt.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "UNumeralEdit.h"
#include "UPngImage.h"

TFrmRmb::TFrmRmb(QWidget* Parent)
    : TFormQt(FrmRmbControls, "FrmRmb", FrmRmbCaption, FrmRmbClientWidth, FrmRmbClientHeight, Parent) {
  setWindowIcon(QIcon(QPixmap::fromImage(ReadPng(QStringLiteral(":/rmb-32.png")))));  // the banknote, not the calendar
}

void TFrmRmb::showEvent(QShowEvent* Event) {
  TFormQt::showEvent(Event);
  // Repeated at every show event, not just the first.
  Control(*FrmRmbFocusControl(1))->setFocus(Qt::OtherFocusReason);  // the figures have the keyboard at open
}

std::u16string TFrmRmb::EntryText(const TControlLayout& Entry) const {
  return static_cast<const QLineEdit*>(Control(Entry))->text().toStdU16String();
}

void TFrmRmb::SetLineText(const TControlLayout& Line, std::u16string_view Text) {
  const QString Shown = FromUtf16(Text);
  // The casts are unchecked: an Edit row must be a TNumeralEdit, which refits its font, any other
  // row a QLabel.
  if (Line.Kind == TControlKind::Edit)
    static_cast<TNumeralEdit*>(Control(Line))->SetWholeText(Shown);
  else
    static_cast<QLabel*>(Control(Line))->setText(Shown);
}
