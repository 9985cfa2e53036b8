/*
 * Shows error text in a message box, widening narrow exception messages first.
 */
#include "UApplicationWin32.h"

#include "TextEncoding.h"
#include "UFrmMainLayout.h"

#include <windows.h>

void ShowErrorText(std::u16string_view Text) {
  // MessageBoxW needs a terminating null, which a view need not have; the copy supplies it.
  const std::wstring Box(Text.begin(), Text.end());
  MessageBoxW(GetActiveWindow(), Box.c_str(), reinterpret_cast<const wchar_t*>(ApplicationTitle), MB_OK | MB_ICONSTOP);
}

void ShowException(std::string_view Message) { ShowErrorText(ExceptionMessageText(NarrowToWide(Message))); }
