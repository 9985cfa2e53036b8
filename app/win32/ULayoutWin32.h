#pragma once
// TLayoutControls: the controls of a Win32 window, the system's own, made from
// the window's layout table: panels of our own (UPanelsWin32.h), STATIC texts
// and pictures, EDIT fields, BUTTONs and SysDateTimePick32 pickers, each in
// its place and font at the window's dpi (TLayoutFonts), in the layout's focus
// order. It owns the pictures and the brushes it paints with; the windows
// themselves go with their form.
//
// A field keeps its place and size whatever it shows: a text too wide for it
// at the layout's font is shown in the same face a pixel smaller, and smaller
// again, until it fits (the fonts shared with the other controls, by height).

#include "UFontsWin32.h"
#include "UFrmMainLayout.h"

#include <windows.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

class TLayoutControls {
 public:
  /// The controls of Layout, drawn in Fonts; both outlive the set.
  TLayoutControls(std::span<const TControlLayout> Layout, TLayoutFonts& Fonts);
  ~TLayoutControls();
  TLayoutControls(const TLayoutControls&) = delete;
  TLayoutControls& operator=(const TLayoutControls&) = delete;

  /// Makes every control in Form (its own font the layout's form font), with
  /// the command ids FirstId on in the layout's order. Tab follows the focus
  /// order, and each label comes right before the control it names, as a
  /// screen reader looks for it. Throws std::runtime_error when Windows refuses one.
  void Create(HWND Form, int FirstId);
  /// Every place and font again at the fonts' dpi, the fields' texts fitted
  /// again; the pictures follow by the message PicturesMessage posted to the form.
  void Place(UINT PicturesMessage);
  /// The pictures at the fonts' dpi.
  void LoadPictures();

  /// The control called Name; nullptr for a name the layout lacks.
  HWND Control(std::string_view Name) const;
  /// The row of Window; nullptr for a window not made from the layout.
  const TControlLayout* LayoutOf(HWND Window) const;
  /// The control that takes the focus at place Order; nullptr for none.
  HWND FocusControl(int Order) const;

  /// Shows narrow Text (the thread's code page, as the converter writes) in
  /// Field, fitted.
  void SetNarrowText(HWND Field, const std::string& Text);
  /// Shows Text in the control Window, fitted when it is a field.
  void SetWideText(HWND Window, std::u16string_view Text);
  /// A field's text shown whole from its first character: in the field's
  /// layout font, or a pixel smaller and smaller again until it fits.
  void FitField(HWND Field);
  /// WM_CTLCOLORSTATIC of Window: its colours set into Dc, and the brush of
  /// its background; nullptr for a window not made from the layout.
  HBRUSH Colours(HWND Window, HDC Dc) const;

 private:
  // The place of a control at the window's dpi, a static text widened to its caption in Font.
  RECT ControlPlace(const TControlLayout& Layout, HFONT Font, HDC Measure) const;
  static void SetControlFont(const TControlLayout& Layout, HWND Window, HFONT Font);

  std::span<const TControlLayout> FLayout;
  TLayoutFonts& FFonts;
  HWND FForm = nullptr;
  std::vector<HWND> FControls;  // in the order of the layout
  HBITMAP FHouse = nullptr, FBanner = nullptr;
  HBRUSH FWhite = nullptr, FWindow = nullptr;
};
