/*
 * Gives the date window's logic its picker values, converted between QDateTime and TDateTime on
 * each call, its cursor reset and its clock.
 */
#include "UFrmMainQt.h"

#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QSignalBlocker>

#include "UDateTimePicker.h"

TFrmMain::TFrmMain(QWidget* Parent)
    : TFormQt(FrmMainControls, "FrmMain", FrmMainCaption, FrmMainClientWidth, FrmMainClientHeight, Parent) {
  // Needs the controls, made by the base constructor, and FLogic, built after it.
  FLogic.Run(TFrmMainHandler::FormCreate);  // the creation event
}

TDateTime TFrmMain::PickerValue(const TControlLayout& Picker) const {
  return DateTimeToTDateTime(static_cast<const QDateTimeEdit*>(Control(Picker))->dateTime());
}

void TFrmMain::SetPickerValue(const TControlLayout& Picker, TDateTime Value) {
  auto* Edit = static_cast<QDateTimeEdit*>(Control(Picker));
  const QSignalBlocker Quiet(Edit);  // a value set from code raises no change event
  Edit->setDateTime(TDateTimeToDateTime(Value));
}

// Override cursors stack and each restore pops one, hence the loop.
void TFrmMain::RestoreDefaultCursor() {
  while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
}

TDateTime TFrmMain::Now() const { return ::Now(); }
