#include "UNumeralEdit.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

namespace {

// QLineEdit keeps 2 pixels free on either side of its text inside the
// contents rectangle, and one more after it for the cursor.
constexpr int TextMargin = 2;
constexpr int CursorWidth = 1;

}  // namespace

TNumeralEdit::TNumeralEdit(QWidget* Parent) : QLineEdit(Parent), Layout(font()) {}

void TNumeralEdit::SetLayoutFont(const QFont& Font) {
  Layout = Font;
  FitFont();
}

void TNumeralEdit::SetWholeText(const QString& Text) {
  setText(Text);
  FitFont();
}

bool TNumeralEdit::Fits(const QString& Text, const QFont& Font) const {
  QStyleOptionFrame Option;
  initStyleOption(&Option);
  const QRect Contents =
      style()->subElementRect(QStyle::SE_LineEditContents, &Option, this).marginsRemoved(textMargins());
  // Laid out as the line edit lays out its own text: one line, no device.
  QTextLayout Line(Text, Font);
  Line.beginLayout();
  const QTextLine Only = Line.createLine();
  Line.endLayout();
  return qRound(Only.naturalTextWidth()) + CursorWidth <= Contents.width() - 2 * TextMargin;
}

void TNumeralEdit::changeEvent(QEvent* Event) {
  QLineEdit::changeEvent(Event);
  if (Event->type() == QEvent::StyleChange) FitFont();  // another style, another frame
}

void TNumeralEdit::FitFont() {
  QFont Font = Layout;
  const QString Shown = text();
  if (Font.pixelSize() > 0)
    while (Font.pixelSize() > SmallestPixelSize && !Fits(Shown, Font)) Font.setPixelSize(Font.pixelSize() - 1);
  if (font() != Font) setFont(Font);
  setCursorPosition(0);  // the text seen from its first character
}
