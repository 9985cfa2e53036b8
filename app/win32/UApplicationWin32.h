#pragma once
// The application on Win32: the error box that ShowException (UExceptions.h)
// draws with MessageBoxW, the title "桐岫大写转换器" as its caption.

#include <string_view>

#include "UExceptions.h"

/// The error box: Text (the full stop already added), the application title
/// as caption, a stop icon and OK, over the thread's active window.
void ShowErrorText(std::u16string_view Text);
