#pragma once
// TFrmRmb, the amount window on Qt: a thin view. Its frame and controls are the
// program's Qt form (TFormQt), made from the amount window's table
// (UFrmRmbLayout.h); every event goes to its logic (TFrmRmbLogic,
// UFrmRmbLogic.h) with the handler the control's row names: a change of the
// figures or of the text to read back at each keystroke or paste, a copy
// button's click, a link's. The figure field has the keyboard at open.

#include <string>
#include <string_view>

#include "UFormQt.h"
#include "UFrmRmbLayout.h"
#include "UFrmRmbLogic.h"

class TFrmRmb : public TFormQt, private TFrmRmbView {
  Q_OBJECT

 public:
  /// Creates the window with all its controls, its fields empty.
  explicit TFrmRmb(QWidget* Parent = nullptr);

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  void Run(TFrmMainHandler Handler) override { FLogic.Run(Handler); }

  // The view the window's logic works through.
  std::string FieldText(const TControlLayout& Field) const override { return TFormQt::FieldText(Field); }
  void SetFieldText(const TControlLayout& Field, const std::string& Text) override {
    TFormQt::SetFieldText(Field, Text);
  }
  void CopyToClipboard(const std::string& Text) override { TFormQt::CopyToClipboard(Text); }
  void ShowCopiedBox() override { TFormQt::ShowCopiedBox(); }
  void ShowErrorBox(std::u16string_view Text) override { TFormQt::ShowErrorBox(Text); }
  void OpenUrl(const std::string& Address) override { TFormQt::OpenUrl(Address); }
  std::u16string EntryText(const TControlLayout& Entry) const override;
  void SetLineText(const TControlLayout& Line, std::u16string_view Text) override;

  TFrmRmbLogic FLogic{*this};
};
