#pragma once
// TNumeralEdit, the window's read-only field for a spelled date or time. The
// field keeps the layout's place and size whatever it shows: a text that
// would not fit at the layout's font (a normal-style date of 15 or 16
// characters) is shown in a font a pixel smaller, and smaller again, until it
// fits, so that it is always seen whole; and it is shown from its first
// character, with the cursor at the start. A shorter text is shown at the
// layout's font again.

#include <QFont>
#include <QLineEdit>
#include <QString>

class TNumeralEdit : public QLineEdit {
 public:
  /// The smallest font the field steps down to; below it the text is cut at its end.
  static constexpr int SmallestPixelSize = 8;

  explicit TNumeralEdit(QWidget* Parent);

  /// The font the field shows a text in when it fits (the layout's).
  void SetLayoutFont(const QFont& Font);
  const QFont& LayoutFont() const { return Layout; }

  /// Shows Text whole from its start, in the layout's font or the largest
  /// smaller one in which it fits.
  void SetWholeText(const QString& Text);

  /// True when Text in Font fits the field's text area, so that the field
  /// shows it without scrolling.
  bool Fits(const QString& Text, const QFont& Font) const;

 protected:
  void changeEvent(QEvent* Event) override;

 private:
  void FitFont();

  QFont Layout;
};
