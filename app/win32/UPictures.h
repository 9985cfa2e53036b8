#pragma once
// The window's two pictures, embedded in the program as resources (the house as
// PNG, the banner as JPEG) and decoded by Windows' own imaging component (WIC),
// so the program carries no image library. The calling thread has COM initialised.

#include <windows.h>

/// The picture of resource Name (RT_RCDATA) scaled to Size, or with Size {0, 0}
/// to its own size x Dpi / 96, and laid over Background where it is
/// transparent; nullptr when the resource is missing or does not decode. The
/// caller owns the bitmap (DeleteObject).
HBITMAP LoadPictureBitmap(const wchar_t* Name, SIZE Size, int Dpi, COLORREF Background) noexcept;
