#include "UApplicationWin32.h"

#include "TextEncoding.h"
#include "UFrmMainLayout.h"

#include <windows.h>

void ShowException(std::string_view Message) {
  const std::u16string Text = ExceptionMessageText(NarrowToWide(Message));
  MessageBoxW(GetActiveWindow(), reinterpret_cast<const wchar_t*>(Text.c_str()),
              reinterpret_cast<const wchar_t*>(ApplicationTitle), MB_OK | MB_ICONSTOP);
}
