#pragma once
// The window classes of a Win32 view: its form, and the panel (TPanel) that
// draws a raised 1-pixel bevel around its controls on its background and
// passes what they tell their parent (commands, notifications, colours) on to
// the form.

#include <windows.h>

inline constexpr wchar_t kPanelClass[] = L"TPanel";

/// Registers the form class FormClass (the button face behind it, the arrow
/// cursor, Icon and SmallIcon) and the panel class; a class registered already
/// stays as it is. A panel's background brush is its GWLP_USERDATA.
void RegisterFormClasses(HINSTANCE Instance, const wchar_t* FormClass, HICON Icon, HICON SmallIcon);
