#pragma once
// TFormQt: the frame every window of the program has on Qt, and what they all
// do the same way. It makes the window (a fixed client area centred on the
// screen, the form's font, the icon) and its controls from the window's layout
// table: panels, static texts, pictures (the banner and the house), fields
// that fit their text (TNumeralEdit), editable fields, buttons and pickers,
// each named as its row, with its accessible name, its label as buddy and its
// place in the focus order. A control's event runs the handler its row names
// through Run: a button's click (Enter clicks too), a picker's change, an
// editable field's text changed, a link's click (the left button let go over
// it). The links' colour follows the theme. A window of the program derives
// from it, adds what only it has, and is the view of its logic.

#include <QWidget>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "UFrmMainLayout.h"

class TFormQt : public QWidget {
  Q_OBJECT

 protected:
  /// The window ObjectName captioned Caption, ClientWidth x ClientHeight,
  /// with the controls of Layout (which outlives it).
  TFormQt(std::span<const TControlLayout> Layout, const char* ObjectName, std::u16string_view Caption, int ClientWidth,
          int ClientHeight, QWidget* Parent = nullptr);

  /// Runs the handler a control's row names for its event.
  virtual void Run(TFrmMainHandler Handler) = 0;

  QWidget* Control(const TControlLayout& Layout) const {
    return FControls[static_cast<std::size_t>(&Layout - FLayout.data())];
  }
  /// The row of Watched, when it is one of the window's controls.
  const TControlLayout* LayoutOf(const QObject* Watched) const;

  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void changeEvent(QEvent* Event) override;

  // The view operations every window of the program does alike.
  std::string FieldText(const TControlLayout& Field) const;
  void SetFieldText(const TControlLayout& Field, const std::string& Text);
  void CopyToClipboard(const std::string& Text);
  void ShowCopiedBox();
  void ShowErrorBox(std::u16string_view Text);
  void OpenUrl(const std::string& Address);

 private:
  void CreateControls();
  /// The links' colour: the layout's blue where it reads on their background,
  /// the theme's link colour where that is dark.
  void ColourLinks();

  std::span<const TControlLayout> FLayout;
  std::vector<QWidget*> FControls;  // in the order of the layout
};

/// Qt's text of a layout's UTF-16 text.
QString FromUtf16(std::u16string_view Text);
