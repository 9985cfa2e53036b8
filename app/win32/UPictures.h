#pragma once
// The window's two pictures, embedded in the program as resources (the house as
// PNG, the banner as JPEG) and decoded by Windows' own imaging component (WIC),
// so the program carries no image library. The calling thread has COM initialised.

#include <windows.h>

/// The picture of resource Name (RT_RCDATA) scaled to Width x Height pixels and
/// laid over Background where it is transparent; nullptr when the resource is
/// missing or does not decode. The caller owns the bitmap (DeleteObject).
HBITMAP LoadPictureBitmap(const wchar_t* Name, int Width, int Height, COLORREF Background) noexcept;

/// The size in pixels of the picture of resource Name; {0, 0} when it does not decode.
SIZE PictureSize(const wchar_t* Name) noexcept;
