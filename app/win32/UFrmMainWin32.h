#pragma once
// TFrmMain, the date window on the Win32 API: a thin view. Its frame, its
// controls made from the window's layout table (UFrmMainLayout.h), their fonts,
// fitting and colours are the program's Win32 form (TFormWin32); its two
// SysDateTimePick32 pickers take typed keys by the typing rules every front
// end shares (TPickerKeysWin32). Every event goes to the window's logic
// (TFrmMainLogic, UFrmMainLogic.h) with the handler the control's row names,
// and the logic reaches the controls through the view's operations below.
// Between events all it knows is the two picker values, the parts its
// pickers have selected and the four field texts.

#include "SysTypes.h"
#include "UFormWin32.h"
#include "UFrmMainLayout.h"
#include "UFrmMainLogic.h"
#include "UPickerKeysWin32.h"
#include "UPickerValues.h"

#include <windows.h>

#include <string>
#include <string_view>

class TFrmMain : public TFormWin32, private TFrmMainView {
 public:
  /// Creates the window with all its controls, centred on the screen and still
  /// hidden, then runs FormCreate, so all four fields are filled before the
  /// window is first shown; the two pictures are decoded by a message the
  /// window posts itself, once the message loop runs (after the window is
  /// shown). Throws std::runtime_error when Windows refuses it.
  TFrmMain();
  ~TFrmMain() override;

  /// The dialog keys (TFormWin32), and F4 or Alt+Down on the date picker drops
  /// its calendar down. True when Msg was handled.
  bool PreTranslateMessage(MSG& Msg) override;

 private:
  void Run(TFrmMainHandler Handler) override { FLogic.Run(Handler); }
  LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override;

  // The view the window's logic works through.
  TDateTime PickerValue(const TControlLayout& Picker) const override;
  void SetPickerValue(const TControlLayout& Picker, TDateTime Value) override;
  std::string FieldText(const TControlLayout& Field) const override { return TFormWin32::FieldText(Field); }
  void SetFieldText(const TControlLayout& Field, const std::string& Text) override {
    TFormWin32::SetFieldText(Field, Text);
  }
  void CopyToClipboard(const std::string& Text) override;
  void ShowCopiedBox() override { TFormWin32::ShowCopiedBox(); }
  void ShowErrorBox(std::u16string_view Text) override;
  void RestoreDefaultCursor() override;
  void OpenUrl(const std::string& Address) override;
  TDateTime Now() const override { return ::Now(); }

  TPickerKeysWin32 FPickers{[this] { return Dpi(); }};  // the date's, the time's
  TFrmMainLogic FLogic{*this};
};
