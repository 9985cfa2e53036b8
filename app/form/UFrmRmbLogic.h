#pragma once
// TFrmRmbLogic: what the amount window does, written once for every front end,
// as TFrmMainLogic is for the date window. Each front end builds its controls
// from the amount window's table (UFrmRmbLayout.h), hands every event to Run
// with the handler the control's row names, and lends the handlers its
// controls through TFrmRmbView. The handlers keep nothing between events: the
// figures and the text to read back are read from their fields each time.
// No toolkit and no operating-system header.

#include <string>
#include <string_view>

#include "UFormView.h"
#include "UFrmRmbLayout.h"

/// What the amount window needs of its toolkit beyond every window's. The two
/// fields the user types into, and the two lines that answer, are read and
/// written as UTF-16, as the toolkit holds them: a character the thread's
/// narrow encoding lacks (¥ under GBK) is read as typed and named as it is.
class TFrmRmbView : public TFormView {
 public:
  /// The text of an editable field (TxtFigure, TxtRead), as typed.
  virtual std::u16string EntryText(const TControlLayout& Entry) const = 0;
  /// Shows Text in a line of the window's answers (TxtMessage, TxtReadValue).
  virtual void SetLineText(const TControlLayout& Line, std::u16string_view Text) = 0;
};

class TFrmRmbLogic {
 public:
  /// The logic of the window View; View outlives it.
  explicit TFrmRmbLogic(TFrmRmbView& View) : FView(View) {}

  /// Runs Handler as its event does: an error the handler does not catch ends
  /// it and goes to the view's error box. A handler of the date window's runs nothing.
  void Run(TFrmMainHandler Handler) noexcept;

  /// TxtRmb1 and TxtRmb2 emptied, then, when TxtFigure reads as an amount,
  /// spelled from it: as the converter writes it, and with every 零 the cheque
  /// rules allow. TxtMessage empty while the figures read, a caution for a
  /// fraction of a fen, else why and where they do not read. Then TxtReadValue
  /// again, since it compares with the figures.
  void TxtFigureChange();
  /// TxtReadValue: TxtRead's value in figures and whether it is the amount of
  /// TxtFigure (相符, 不符), "注意：" and the caution of a text that reads with
  /// one, or "无法识别：" and why and where; empty for an empty TxtRead.
  void TxtReadChange();
  /// A copy button's field to the clipboard, then the success box.
  void BtnCopy1Click();
  void BtnCopy2Click();
  /// HomePageUrl to the browser.
  void TxtHomeClick();

 private:
  TFrmRmbView& FView;
};
