#pragma once
// TFrmRmb, the amount window on the Win32 API: a thin view. Its frame and
// controls are the program's Win32 form (TFormWin32), made from the amount
// window's table (UFrmRmbLayout.h); every event goes to its logic
// (TFrmRmbLogic, UFrmRmbLogic.h) with the handler the control's row names: a
// change of the figures or of the text to read back (EN_CHANGE, at each key
// or paste), a copy button's click, a link's. The figures have the keyboard
// when the window opens.

#include "UFormWin32.h"
#include "UFrmRmbLayout.h"
#include "UFrmRmbLogic.h"

#include <windows.h>

#include <string>
#include <string_view>

class TFrmRmb : public TFormWin32, private TFrmRmbView {
 public:
  /// Creates the window with all its controls, centred on the screen, still
  /// hidden, its fields empty. Throws std::runtime_error when Windows refuses it.
  TFrmRmb();
  ~TFrmRmb() override;

 private:
  void Run(TFrmMainHandler Handler) override { FLogic.Run(Handler); }

  // The view the window's logic works through.
  std::string FieldText(const TControlLayout& Field) const override { return TFormWin32::FieldText(Field); }
  void SetFieldText(const TControlLayout& Field, const std::string& Text) override {
    TFormWin32::SetFieldText(Field, Text);
  }
  void CopyToClipboard(const std::string& Text) override;
  void ShowCopiedBox() override { TFormWin32::ShowCopiedBox(); }
  void ShowErrorBox(std::u16string_view Text) override;
  void OpenUrl(const std::string& Address) override;
  std::u16string EntryText(const TControlLayout& Entry) const override { return WideText(Entry); }
  void SetLineText(const TControlLayout& Line, std::u16string_view Text) override { SetWideText(Line, Text); }

  TFrmRmbLogic FLogic{*this};
};
