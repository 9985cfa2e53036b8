#pragma once
// TFrmMainLogic: what the main window does, written once for every front end.
// Each front end is a thin view: it builds its controls from the layout table
// (UFrmMainLayout.h), hands every event to Run with the handler the control's
// row names, and lends the handlers its controls through TFrmMainView. The
// handlers keep nothing between events: each change handler creates its own
// converter (and the time handler its own alias list) and releases it before
// it returns, on every path. No toolkit and no operating-system header.

#include <string>
#include <string_view>

#include "SysTypes.h"
#include "UFormView.h"
#include "UFrmMainLayout.h"

/// What the handlers need of the window's toolkit beyond every window's
/// (TFormView: fields, clipboard, boxes, browser). A control is named by its
/// row of the layout table.
class TFrmMainView : public TFormView {
 public:
  /// The full date and time Picker holds.
  virtual TDateTime PickerValue(const TControlLayout& Picker) const = 0;
  /// Sets Picker to Value; a value set from code raises no change event.
  virtual void SetPickerValue(const TControlLayout& Picker, TDateTime Value) = 0;
  /// Sets the application-wide cursor to the default arrow.
  virtual void RestoreDefaultCursor() = 0;
  /// The current local date and time, from the system clock.
  virtual TDateTime Now() const = 0;
};

class TFrmMainLogic {
 public:
  /// The logic of the window View; View outlives it.
  explicit TFrmMainLogic(TFrmMainView& View) : FView(View) {}

  /// Runs Handler as its event does: an error the handler does not catch ends
  /// it and goes to the view's error box (the message with the full-stop
  /// rule); the window then goes on serving events. None runs nothing.
  void Run(TFrmMainHandler Handler) noexcept;

  // The handlers, each as its event runs it (Run adds the error box).
  /// Both pickers to the current local date and time (the clock read twice),
  /// then the date handler, then the time handler: all four fields filled.
  void FormCreate();
  /// TxtDate1 and TxtDate2 emptied, then spelled from DateTimePicker1's
  /// calendar date: the normal style, the bank style. The cursor back to the arrow.
  void DateTimePicker1Change();
  /// TxtTime1 and TxtTime2 emptied, then spelled from DateTimePicker2's time
  /// of day: style one, and style one through the alias list TimeAliasText.
  void DateTimePicker2Change();
  /// A copy button's field to the clipboard, then the success box; a busy
  /// clipboard ends the handler before the box.
  void BtnCopy1Click();
  void BtnCopy2Click();
  void BtnCopy3Click();
  void BtnCopy42Click();  // BtnCopy4's (UFrmMainLayout.h says why the name)
  /// HomePageUrl to the browser.
  void TxtHomeClick();

 private:
  TFrmMainView& FView;
};
