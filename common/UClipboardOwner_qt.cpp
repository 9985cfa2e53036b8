// Display servers other than X11 (Wayland, macOS): the toolkit's own answer
// holds there.
#include "UClipboardOwner.h"

std::optional<bool> ClipboardOwnedHere() { return std::nullopt; }
