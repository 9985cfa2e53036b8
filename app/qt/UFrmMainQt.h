#pragma once
// TFrmMain, the date window on Qt: a thin view. Its frame and controls are the
// program's Qt form (TFormQt), made from the window's layout table
// (UFrmMainLayout.h); every event goes to the window's logic (TFrmMainLogic,
// UFrmMainLogic.h) with the handler the control's row names, and the logic
// reaches the controls through the view's operations below. Between events
// all it knows is the two picker values and the four field texts.

#include <string>
#include <string_view>

#include "UFormQt.h"
#include "UFrmMainLayout.h"
#include "UFrmMainLogic.h"

class TFrmMain : public TFormQt, private TFrmMainView {
  Q_OBJECT

 public:
  /// Creates the window with all its controls, then runs FormCreate, so all
  /// four fields are filled before the window is first shown.
  explicit TFrmMain(QWidget* Parent = nullptr);

 private:
  void Run(TFrmMainHandler Handler) override { FLogic.Run(Handler); }

  // The view the window's logic works through.
  TDateTime PickerValue(const TControlLayout& Picker) const override;
  void SetPickerValue(const TControlLayout& Picker, TDateTime Value) override;
  std::string FieldText(const TControlLayout& Field) const override { return TFormQt::FieldText(Field); }
  void SetFieldText(const TControlLayout& Field, const std::string& Text) override {
    TFormQt::SetFieldText(Field, Text);
  }
  void CopyToClipboard(const std::string& Text) override { TFormQt::CopyToClipboard(Text); }
  void ShowCopiedBox() override { TFormQt::ShowCopiedBox(); }
  void ShowErrorBox(std::u16string_view Text) override { TFormQt::ShowErrorBox(Text); }
  void RestoreDefaultCursor() override;
  void OpenUrl(const std::string& Address) override { TFormQt::OpenUrl(Address); }
  TDateTime Now() const override;

  TFrmMainLogic FLogic{*this};
};
