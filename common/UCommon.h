#pragma once
// TCommon: how the program reaches beyond its own window. Its two class
// operations put a text on the system clipboard and hand a web address to the
// desktop, so that it opens in the user's browser. The main window's copy
// buttons and home-page links are their only callers.
//
// Texts are narrow strings in the encoding of the calling thread's locale, the
// same text the converter writes and the window's fields show.

#include <stdexcept>
#include <string>

/// Raised when the clipboard cannot be taken; its message is "Cannot open clipboard".
class EClipboardException : public std::runtime_error {
 public:
  EClipboardException() : std::runtime_error("Cannot open clipboard") {}
};

class TCommon {
 public:
  TCommon() = delete;  // class operations only

  /// Replaces everything on the clipboard with Text as plain text: no line break
  /// is added and nothing is trimmed; an empty Text leaves an empty text there.
  /// Throws EClipboardException when the clipboard cannot be taken (another
  /// program holds it, or the platform has none); it then keeps what it held.
  static void CopyToClipboard(const std::string& Text);

  /// Asks the desktop to open Address in the default web browser and returns at
  /// once. Never reports a failure: every error is swallowed.
  static void OpenUrl(const std::string& Address);
};
