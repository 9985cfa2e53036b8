#include "UFontsWin32.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

// Chinese faces in the order the window prefers them, where the layout's face
// lacks characters of its texts: Windows' own, then those of other systems
// (Wine finds these through fontconfig).
constexpr const wchar_t* kChineseFaces[] = {
    L"Microsoft YaHei",    L"Microsoft YaHei UI",  L"SimSun",           L"NSimSun", L"SimHei", L"Noto Sans CJK SC",
    L"Source Han Sans SC", L"WenQuanYi Micro Hei", L"Noto Serif CJK SC"};

// Whether Face, as the system gives it, has a glyph for every character of Text.
bool FaceHas(HDC Dc, std::wstring_view Face, const std::wstring& Text) {
  LOGFONTW Wanted{};
  Wanted.lfHeight = -16;
  Wanted.lfCharSet = DEFAULT_CHARSET;
  std::copy_n(Face.begin(), std::min<std::size_t>(Face.size(), LF_FACESIZE - 1), Wanted.lfFaceName);
  const HFONT Font = CreateFontIndirectW(&Wanted);
  if (Font == nullptr) return false;
  const HGDIOBJ Unselected = SelectObject(Dc, Font);
  std::vector<WORD> Glyphs(Text.size());
  const DWORD Done =
      GetGlyphIndicesW(Dc, Text.c_str(), static_cast<int>(Text.size()), Glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(Dc, Unselected);
  DeleteObject(Font);
  return Done != GDI_ERROR && std::find(Glyphs.begin(), Glyphs.end(), WORD{0xFFFF}) == Glyphs.end();
}

// The families of Chinese faces (GB2312) on the system, or only those called
// Face when one is given; the vertical faces ("@...") are left out.
std::vector<std::wstring> ChineseFamilies(HDC Dc, const wchar_t* Face) {
  LOGFONTW Wanted{};
  Wanted.lfCharSet = GB2312_CHARSET;
  if (Face != nullptr) std::wcsncpy(Wanted.lfFaceName, Face, LF_FACESIZE - 1);
  std::vector<std::wstring> Families;
  EnumFontFamiliesExW(
      Dc, &Wanted,
      [](const LOGFONTW* Found, const TEXTMETRICW*, DWORD, LPARAM Into) -> int {
        auto& List = *reinterpret_cast<std::vector<std::wstring>*>(Into);
        const std::wstring Name = Found->lfFaceName;
        if (!Name.empty() && Name[0] != L'@' && std::find(List.begin(), List.end(), Name) == List.end())
          List.push_back(Name);
        return 1;
      },
      reinterpret_cast<LPARAM>(&Families), 0);
  return Families;
}

}  // namespace

std::wstring TextFace(std::wstring_view LayoutFace, const std::wstring& Texts) {
  const HDC Dc = CreateCompatibleDC(nullptr);
  std::wstring Face(LayoutFace);
  if (!FaceHas(Dc, LayoutFace, Texts)) {
    std::vector<std::wstring> Candidates;
    for (const wchar_t* Preferred : kChineseFaces)
      for (std::wstring& Present : ChineseFamilies(Dc, Preferred)) Candidates.push_back(std::move(Present));
    for (std::wstring& Present : ChineseFamilies(Dc, nullptr)) Candidates.push_back(std::move(Present));
    const auto Found = std::find_if(Candidates.begin(), Candidates.end(),
                                    [&](const std::wstring& Candidate) { return FaceHas(Dc, Candidate, Texts); });
    if (Found != Candidates.end()) Face = *Found;
  }
  DeleteDC(Dc);
  return Face;
}

HFONT TLayoutFonts::Font(int PixelHeight, bool Bold) {
  const auto Key = std::make_pair(Scale(PixelHeight), Bold);
  if (const auto Found = FFonts.find(Key); Found != FFonts.end()) return Found->second;
  LOGFONTW Font{};
  Font.lfHeight = -Key.first;  // the character height, without the internal leading
  Font.lfWeight = Bold ? FW_BOLD : FW_NORMAL;
  Font.lfCharSet = DEFAULT_CHARSET;
  Font.lfQuality = DEFAULT_QUALITY;
  std::copy_n(FFace.begin(), std::min<std::size_t>(FFace.size(), LF_FACESIZE - 1), Font.lfFaceName);
  const HFONT Made = CreateFontIndirectW(&Font);
  FFonts.emplace(Key, Made);
  return Made;
}

TLayoutFonts::TFontSet TLayoutFonts::SetDpi(int Dpi) {
  FDpi = Dpi;
  return std::exchange(FFonts, {});
}

void TLayoutFonts::Release(TFontSet& Fonts) noexcept {
  for (const auto& Font : Fonts) DeleteObject(Font.second);
  Fonts.clear();
}
