/*
 * Turns a picture embedded in the program into an opaque 32-bit bitmap ready to draw. The resource
 * bytes pass through a chain of WIC objects, each reading from the one before: stream, decoder,
 * frame, converter, scaler. Pixels are computed when the scaler is asked to copy them out, then
 * blended over the background into a DIB section. A failed step gives nullptr, and the interface
 * pointers release themselves on every return.
 */
#include "UPictures.h"

#include <wincodec.h>

#include <cstdint>
#include <vector>

namespace {

// Owns one COM interface pointer.
template <class T>
class TComPtr {
 public:
  TComPtr() = default;
  ~TComPtr() {
    if (FPtr != nullptr) FPtr->Release();
  }
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;
  // Hands out the bare slot for a call to fill. It releases nothing first, so use it only while
  // the pointer is still empty.
  T** operator&() { return &FPtr; }
  T* operator->() const { return FPtr; }
  T* Get() const { return FPtr; }

 private:
  T* FPtr = nullptr;
};

// The first frame of the embedded picture Name, as WIC decodes it.
bool DecodeFrame(const wchar_t* Name, IWICImagingFactory* Factory, IWICBitmapFrameDecode** Frame) {
  const HRSRC Info = FindResourceW(nullptr, Name, MAKEINTRESOURCEW(10));  // RT_RCDATA
  const HGLOBAL Data = Info != nullptr ? LoadResource(nullptr, Info) : nullptr;
  auto* Bytes = static_cast<BYTE*>(Data != nullptr ? LockResource(Data) : nullptr);
  if (Bytes == nullptr) return false;
  // The stream reads the resource's memory in place, which stays valid as long as the module is
  // loaded.
  TComPtr<IWICStream> Stream;
  TComPtr<IWICBitmapDecoder> Decoder;
  return SUCCEEDED(Factory->CreateStream(&Stream)) &&
         SUCCEEDED(Stream->InitializeFromMemory(Bytes, SizeofResource(nullptr, Info))) &&
         SUCCEEDED(Factory->CreateDecoderFromStream(Stream.Get(), nullptr, WICDecodeMetadataCacheOnLoad, &Decoder)) &&
         SUCCEEDED(Decoder->GetFrame(0, Frame));
}

bool MakeFactory(IWICImagingFactory** Factory) {
  return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                    reinterpret_cast<void**>(Factory)));
}

}  // namespace

HBITMAP LoadPictureBitmap(const wchar_t* Name, SIZE Size, int Dpi, COLORREF Background) noexcept {
  TComPtr<IWICImagingFactory> Factory;
  TComPtr<IWICBitmapFrameDecode> Frame;
  TComPtr<IWICFormatConverter> Converter;
  TComPtr<IWICBitmapScaler> Scaler;
  UINT OwnWidth = 0, OwnHeight = 0;
  if (!MakeFactory(&Factory) || !DecodeFrame(Name, Factory.Get(), &Frame) ||
      FAILED(Frame->GetSize(&OwnWidth, &OwnHeight)))
    return nullptr;
  const bool OwnSize = Size.cx == 0 && Size.cy == 0;
  // At 144 dpi a picture 32 pixels wide becomes 32 x 144 / 96 = 48. A Size with just one side zero
  // is not the own-size case and is refused below.
  const int Width = OwnSize ? MulDiv(static_cast<int>(OwnWidth), Dpi, 96) : static_cast<int>(Size.cx);
  const int Height = OwnSize ? MulDiv(static_cast<int>(OwnHeight), Dpi, 96) : static_cast<int>(Size.cy);
  // Conversion to premultiplied colour comes before scaling, so transparent pixels add no colour
  // of their own when neighbours are averaged.
  if (Width <= 0 || Height <= 0 || FAILED(Factory->CreateFormatConverter(&Converter)) ||
      FAILED(Converter->Initialize(Frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(Factory->CreateBitmapScaler(&Scaler)) ||
      FAILED(Scaler->Initialize(Converter.Get(), static_cast<UINT>(Width), static_cast<UINT>(Height),
                                WICBitmapInterpolationModeFant)))
    return nullptr;

  // Four bytes a pixel keep rows DWORD-aligned, as a DIB needs, so one index serves both buffers.
  const UINT Stride = static_cast<UINT>(Width) * 4;
  std::vector<BYTE> Pixels(static_cast<std::size_t>(Stride) * static_cast<UINT>(Height));
  if (FAILED(Scaler->CopyPixels(nullptr, Stride, static_cast<UINT>(Pixels.size()), Pixels.data()))) return nullptr;

  BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof(Info.bmiHeader);
  Info.bmiHeader.biWidth = Width;
  Info.bmiHeader.biHeight = -Height;  // top-down rows, as WIC gives them
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  void* Bits = nullptr;
  const HBITMAP Bitmap = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  if (Bitmap == nullptr) return nullptr;
  // Premultiplied colour over the background: out = colour + background x (1 - alpha).
  const unsigned Back[3] = {GetBValue(Background), GetGValue(Background), GetRValue(Background)};
  auto* Out = static_cast<BYTE*>(Bits);
  for (std::size_t I = 0; I < Pixels.size(); I += 4) {
    const unsigned Alpha = Pixels[I + 3];
    // Adding 127 rounds the division: colour 64 at alpha 128 over white gives 64 + (255 x 127 +
    // 127) / 255 = 191.
    for (std::size_t C = 0; C < 3; ++C)
      Out[I + C] = static_cast<BYTE>(Pixels[I + C] + (Back[C] * (255 - Alpha) + 127) / 255);
    Out[I + 3] = 0;
  }
  return Bitmap;
}
