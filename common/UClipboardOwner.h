#pragma once
// Who holds the clipboard, as the display server itself tells it. On X11 Qt
// keeps believing it owns the clipboard after the X server refused it (another
// program claimed it later), so the answer must come from the server.

#include <optional>

/// Whether the display server names one of this program's windows as the
/// clipboard's owner; nothing when this display server has no such question
/// (the caller then trusts the toolkit).
std::optional<bool> ClipboardOwnedHere();
