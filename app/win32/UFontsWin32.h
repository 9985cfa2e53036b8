#pragma once
// TLayoutFonts: the fonts a Win32 window draws its layout in, by pixel height
// (at 96 dpi) and weight, scaled to the window's dots per inch, all in one
// face: the layout's face where it has every character of the window's texts
// (as on a Chinese-language Windows), else a Chinese face of the system that
// has them. On a Western Windows the layout's face has no Chinese glyphs.
// The set owns its fonts.

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

/// The face the window draws Texts in: LayoutFace where it has every character
/// of them, else the first Chinese face of the system that has them (the
/// preferred ones first); LayoutFace when none has.
std::wstring TextFace(std::wstring_view LayoutFace, const std::wstring& Texts);

class TLayoutFonts {
 public:
  /// Fonts in Face at Dpi.
  TLayoutFonts(std::wstring Face, int Dpi) : FFace(std::move(Face)), FDpi(Dpi) {}
  ~TLayoutFonts() { Release(FFonts); }
  TLayoutFonts(const TLayoutFonts&) = delete;
  TLayoutFonts& operator=(const TLayoutFonts&) = delete;

  int Dpi() const { return FDpi; }
  /// Pixels at 96 dpi -> pixels at the window's dpi.
  int Scale(int Pixels) const { return MulDiv(Pixels, FDpi, 96); }
  /// The font PixelHeight high (at 96 dpi, the character height without the
  /// internal leading), bold or normal; made at the first call, kept after.
  HFONT Font(int PixelHeight, bool Bold);

  /// The fonts of another dpi from here on. The old ones stay made until the
  /// returned set is released (Release), once the controls have new ones.
  using TFontSet = std::map<std::pair<int, bool>, HFONT>;
  [[nodiscard]] TFontSet SetDpi(int Dpi);
  static void Release(TFontSet& Fonts) noexcept;

 private:
  std::wstring FFace;
  int FDpi;
  TFontSet FFonts;  // by pixel height at the dpi, and weight
};
