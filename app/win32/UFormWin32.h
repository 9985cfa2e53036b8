#pragma once
// TFormWin32: the frame every window of the program has on the Win32 API, and
// the messages they all answer the same way. It makes the window (a fixed
// client area centred on the screen, the program's icon), its controls from
// the layout table (TLayoutControls) in fonts of one face (TLayoutFonts), and
// hands a control's event to Run with the handler its row names: a button's
// click, a link's click. It colours the texts, shows the hand over links,
// keeps the focus where it was when the window was left, follows the window's
// dpi (sizes x dpi / 96), also when it moves to a monitor of another text
// size, and gives the keyboard of a dialog. A window of the program derives
// from it, adds what only it has, and is the view of its logic.

#include "UFontsWin32.h"
#include "UFrmMainLayout.h"
#include "ULayoutWin32.h"

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

/// What makes one window: its class, caption, client size and layout.
struct TFormDescription {
  const wchar_t* ClassName;
  std::u16string_view Caption;
  int ClientWidth, ClientHeight;  // pixels at 96 dpi
  std::span<const TControlLayout> Controls;
  /// Every character the window's logic writes into its fields: with the
  /// captions, the face of the window's texts must have them.
  std::wstring_view FieldCharacters;
};

class TFormWin32 {
 public:
  TFormWin32(const TFormWin32&) = delete;
  TFormWin32& operator=(const TFormWin32&) = delete;

  HWND Handle() const { return FHandle; }
  /// The control of the layout called Name; nullptr for a name it lacks.
  HWND Control(std::string_view Name) const { return FControls.Control(Name); }

  /// The keyboard as in a dialog: Tab and Shift+Tab through the focus order,
  /// Enter or Space on a focused button clicks it. True when Msg was handled
  /// (the message loop then neither translates nor dispatches it).
  virtual bool PreTranslateMessage(MSG& Msg);

 protected:
  /// Makes the window with all its controls, centred on the screen and still
  /// hidden; its pictures follow by a message the window posts itself, once
  /// the message loop runs. Throws std::runtime_error when Windows refuses it.
  explicit TFormWin32(const TFormDescription& Form);
  virtual ~TFormWin32();
  /// Destroys the window; a window that derives calls it first in its own
  /// destructor, so no message reaches its members once they are gone.
  void ReleaseWindow() noexcept;

  /// Runs the handler a control's row names for its event.
  virtual void Run(TFrmMainHandler Handler) = 0;
  /// The window's messages; one that derives answers its own and passes the rest here.
  virtual LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam);

  const TControlLayout* LayoutOf(HWND Window) const { return FControls.LayoutOf(Window); }
  int Dpi() const { return FFonts.Dpi(); }

  // The view operations every window of the program does alike.
  std::string FieldText(const TControlLayout& Field) const;
  void SetFieldText(const TControlLayout& Field, const std::string& Text);
  /// The text a control shows, and a text shown in it, as UTF-16.
  std::u16string WideText(const TControlLayout& Control) const;
  void SetWideText(const TControlLayout& Control, std::u16string_view Text);
  void ShowCopiedBox();

 private:
  static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

  HWND FHandle = nullptr;
  HWND FFocus = nullptr;  // the control that had the focus when the window was left
  TLayoutFonts FFonts;
  TLayoutControls FControls;
  HICON FIcon = nullptr, FSmallIcon = nullptr;  // shared (LR_SHARED): the window class keeps them
};
