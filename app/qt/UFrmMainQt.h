#pragma once
// TFrmMain, the program's one window on Qt: a thin view. Its controls are made
// from the window's layout table (UFrmMainLayout.h), every event goes to the
// window's logic (TFrmMainLogic, UFrmMainLogic.h) with the handler the
// control's row names, and the logic reaches the controls through the view's
// operations below. It owns its controls (as Qt children) and nothing else:
// between events all it knows is the two picker values and the four field
// texts.

#include <QWidget>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "UFrmMainLayout.h"
#include "UFrmMainLogic.h"

class TFrmMain : public QWidget, private TFrmMainView {
  Q_OBJECT

 public:
  /// Creates the window with all its controls, then runs FormCreate, so all
  /// four fields are filled before the window is first shown.
  explicit TFrmMain(QWidget* Parent = nullptr);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  void CreateControls();
  /// The links' colour: the layout's blue where it reads on their background,
  /// the theme's link colour where that is dark.
  void ColourLinks();
  QWidget* Control(const TControlLayout& Layout) const {
    return FControls[static_cast<std::size_t>(&Layout - FrmMainControls)];
  }
  /// The row of Watched, when it is one of the window's controls.
  const TControlLayout* LayoutOf(const QObject* Watched) const;

  // The view the window's logic works through.
  TDateTime PickerValue(const TControlLayout& Picker) const override;
  void SetPickerValue(const TControlLayout& Picker, TDateTime Value) override;
  std::string FieldText(const TControlLayout& Field) const override;
  void SetFieldText(const TControlLayout& Field, const std::string& Text) override;
  void CopyToClipboard(const std::string& Text) override;
  void ShowCopiedBox() override;
  void ShowErrorBox(std::u16string_view Text) override;
  void RestoreDefaultCursor() override;
  void OpenUrl(const std::string& Address) override;
  TDateTime Now() const override;

  std::array<QWidget*, std::size(FrmMainControls)> FControls{};  // in the order of the layout
  TFrmMainLogic FLogic{*this};
};
