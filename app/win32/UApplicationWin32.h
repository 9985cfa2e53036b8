#pragma once
// The application on Win32: the error box that ShowException (UExceptions.h)
// draws with MessageBoxW, the title "桐岫大写转换器" as its caption.

#include "UExceptions.h"
