/*
 * Turns the date window's events into text in its fields. An event enters through Run, which picks
 * the handler inside RunHandler; a change handler then reads its picker from the view, spells the
 * value through a TCnDigits of its own and writes two fields back. The copy handlers take whatever
 * text those fields hold by then, so they convert nothing. FView is the only state the handlers
 * share.
 */
#include "UFrmMainLogic.h"

#include <memory>

#include "Classes.h"
#include "TextEncoding.h"
#include "UCnDigits.h"

void TFrmMainLogic::Run(TFrmMainHandler Handler) noexcept {
  RunHandler(FView, [this, Handler] {
    // No default case, so a compiler that warns about unhandled enumerators points here when
    // TFrmMainHandler grows.
    switch (Handler) {
      case TFrmMainHandler::None:
        break;
      case TFrmMainHandler::FormCreate:
        FormCreate();
        break;
      case TFrmMainHandler::DateTimePicker1Change:
        DateTimePicker1Change();
        break;
      case TFrmMainHandler::DateTimePicker2Change:
        DateTimePicker2Change();
        break;
      case TFrmMainHandler::BtnCopy1Click:
        BtnCopy1Click();
        break;
      case TFrmMainHandler::BtnCopy2Click:
        BtnCopy2Click();
        break;
      case TFrmMainHandler::BtnCopy3Click:
        BtnCopy3Click();
        break;
      case TFrmMainHandler::BtnCopy42Click:
        BtnCopy42Click();
        break;
      case TFrmMainHandler::TxtHomeClick:
        TxtHomeClick();
        break;
      case TFrmMainHandler::TxtFigureChange:  // the amount window's
      case TFrmMainHandler::TxtReadChange:
        break;
    }
  });
}

void TFrmMainLogic::FormCreate() {
  FView.SetPickerValue(FrmMainLayout("DateTimePicker1"), FView.Now());
  FView.SetPickerValue(FrmMainLayout("DateTimePicker2"), FView.Now());  // the clock read a second time
  // Called directly because setting a picker from code raises no change event; without these two
  // calls the fields would stay unfilled until the user changed a picker.
  DateTimePicker1Change();
  DateTimePicker2Change();
}

void TFrmMainLogic::DateTimePicker1Change() {
  constexpr const TControlLayout &Picker = FrmMainLayout("DateTimePicker1"), &Normal = FrmMainLayout("TxtDate1"),
                                 &Bank = FrmMainLayout("TxtDate2");
  // Emptied before converting: if a conversion throws, no text of the previous date is left to be
  // copied.
  FView.SetFieldText(Normal, {});
  FView.SetFieldText(Bank, {});
  const auto Digits = std::make_unique<TCnDigits>();
  FView.SetFieldText(Normal, Digits->DateToCnUpper(false, FView.PickerValue(Picker)));
  FView.SetFieldText(Bank, Digits->DateToCnBank(true, FView.PickerValue(Picker)));
  FView.RestoreDefaultCursor();
}  // the converter is released here, on every path

void TFrmMainLogic::DateTimePicker2Change() {
  constexpr const TControlLayout &Picker = FrmMainLayout("DateTimePicker2"), &StyleOne = FrmMainLayout("TxtTime1"),
                                 &StyleTwo = FrmMainLayout("TxtTime2");
  // Declared before the converter, so it is destroyed after it.
  const auto List = std::make_unique<TStringList>();
  List->SetCommaText(WideToNarrow(TimeAliasText));  // its 11 pairs, in the thread's narrow encoding
  FView.SetFieldText(StyleOne, {});
  FView.SetFieldText(StyleTwo, {});
  const auto Digits = std::make_unique<TCnDigits>();
  Digits->SetAlias(List.get());  // the converter copies the entries; the list stays ours
  FView.SetFieldText(StyleOne, Digits->TimeToCnUpper(true, FView.PickerValue(Picker)));
  // The aliases take effect in ApplyAlias, on the finished spelling; TxtTime1 shows the same
  // spelling without them.
  FView.SetFieldText(StyleTwo, Digits->ApplyAlias(Digits->TimeToCnUpper(true, FView.PickerValue(Picker))));
}  // the converter and the list are released here, on every path; the cursor is left alone

// The inner lookup finds the button's row, the outer one the field its Copies column names, so the
// table alone decides what a button copies.
void TFrmMainLogic::BtnCopy1Click() { CopyField(FView, FrmMainLayout(FrmMainLayout("BtnCopy1").Copies)); }
void TFrmMainLogic::BtnCopy2Click() { CopyField(FView, FrmMainLayout(FrmMainLayout("BtnCopy2").Copies)); }
void TFrmMainLogic::BtnCopy3Click() { CopyField(FView, FrmMainLayout(FrmMainLayout("BtnCopy3").Copies)); }
// Looked up by the control's name, BtnCopy4, which differs from the handler's.
void TFrmMainLogic::BtnCopy42Click() { CopyField(FView, FrmMainLayout(FrmMainLayout("BtnCopy4").Copies)); }

void TFrmMainLogic::TxtHomeClick() { FView.OpenUrl(WideToNarrow(HomePageUrl)); }
