#include "UFormWin32.h"

#include "TextEncoding.h"
#include "UPanelsWin32.h"
#include "UThreadEncoding.h"
#include "UWideText.h"

#include <stdexcept>

namespace {

constexpr int kFirstControlId = 100;        // clear of IDOK and IDCANCEL, which the dialog keys send
constexpr UINT kLoadPictures = WM_APP + 1;  // the window posts it to itself to decode its pictures

// Every text the window shows in its layout's face: the captions of its texts
// and buttons, and what its logic writes into its fields.
std::wstring WindowTexts(const TFormDescription& Form) {
  std::wstring Texts(Form.FieldCharacters);
  for (const TControlLayout& Layout : Form.Controls)
    if (Layout.Kind != TControlKind::Panel && Layout.Kind != TControlKind::Picture)
      Texts.append(Layout.Caption.begin(), Layout.Caption.end());
  return Texts;
}

// The face the fonts are made in, once the thread's narrow encoding is the numerals'.
std::wstring FormFace(const TFormDescription& Form) {
  // The converter's texts reach the fields, and the fields' texts the
  // clipboard, as narrow text of this thread: it must hold the numerals (on a
  // Windows whose code page cannot, the thread takes code page 936).
  UseNumeralEncoding();
  return TextFace(std::wstring(FrmMainFontName.begin(), FrmMainFontName.end()), WindowTexts(Form));
}

}  // namespace

TFormWin32::TFormWin32(const TFormDescription& Form) : FFonts(FormFace(Form), 96), FControls(Form.Controls, FFonts) {
  const HINSTANCE Instance = GetModuleHandleW(nullptr);
  FIcon = static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                        GetSystemMetrics(SM_CYICON), LR_SHARED));
  FSmallIcon = static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  RegisterFormClasses(Instance, Form.ClassName, FIcon, FSmallIcon);

  std::wstring Caption;
  // Fixed single border, system menu, minimise and close; no maximise, no resizing.
  FHandle = CreateWindowExW(WS_EX_CONTROLPARENT, Form.ClassName, W(Form.Caption, Caption),
                            WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, CW_USEDEFAULT,
                            CW_USEDEFAULT, Form.ClientWidth, Form.ClientHeight, nullptr, nullptr, Instance, nullptr);
  if (FHandle == nullptr) throw std::runtime_error("Cannot create the main window");
  SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TFormWin32::WindowProc));
  auto NoFonts = FFonts.SetDpi(static_cast<int>(GetDpiForWindow(FHandle)));  // none made yet

  // The client area at the window's dpi, in the centre of the screen.
  RECT Frame{0, 0, FFonts.Scale(Form.ClientWidth), FFonts.Scale(Form.ClientHeight)};
  AdjustWindowRectExForDpi(&Frame, static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_EXSTYLE)),
                           static_cast<UINT>(FFonts.Dpi()));
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof(Monitor);
  GetMonitorInfoW(MonitorFromWindow(FHandle, MONITOR_DEFAULTTOPRIMARY), &Monitor);
  const RECT& Work = Monitor.rcWork;
  const int Width = Frame.right - Frame.left, Height = Frame.bottom - Frame.top;
  SetWindowPos(FHandle, nullptr, Work.left + (Work.right - Work.left - Width) / 2,
               Work.top + (Work.bottom - Work.top - Height) / 2, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);

  try {
    FControls.Create(FHandle, kFirstControlId);
  } catch (...) {
    ReleaseWindow();  // no window is left behind that points at this half-made object
    throw;
  }
  PostMessageW(FHandle, kLoadPictures, 0, 0);  // the pictures, once the window is up
}

TFormWin32::~TFormWin32() { ReleaseWindow(); }

void TFormWin32::ReleaseWindow() noexcept {
  if (IsWindow(FHandle)) {
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);  // from here on, Windows' default handling only
    DestroyWindow(FHandle);
  }
  FHandle = nullptr;
}

bool TFormWin32::PreTranslateMessage(MSG& Msg) {
  // Enter on a focused copy button clicks it, as Space does.
  const TControlLayout* Layout = LayoutOf(Msg.hwnd);
  if (Msg.message == WM_KEYDOWN && Msg.wParam == VK_RETURN && Layout != nullptr && Layout->EnterClicks) {
    SendMessageW(Msg.hwnd, BM_CLICK, 0, 0);
    return true;
  }
  return IsDialogMessageW(FHandle, &Msg) != FALSE;
}

LRESULT CALLBACK TFormWin32::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  auto* Form = reinterpret_cast<TFormWin32*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  if (Form == nullptr || Form->FHandle != Window) return DefWindowProcW(Window, Message, WParam, LParam);
  return Form->HandleMessage(Message, WParam, LParam);
}

LRESULT TFormWin32::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_COMMAND: {
      const TControlLayout* Layout = LayoutOf(reinterpret_cast<HWND>(LParam));
      const UINT Code = HIWORD(WParam);
      if (Layout == nullptr) return 0;
      switch (Layout->Kind) {
        case TControlKind::Button:
          if (Code == BN_CLICKED) Run(Layout->Handler);
          break;
        case TControlKind::Entry:  // typed into, pasted into, or set from code
          if (Code == EN_CHANGE) Run(Layout->Handler);
          break;
        case TControlKind::Edit:
          break;
        default:  // a static text or a picture that is a link
          if (Code == STN_CLICKED) Run(Layout->Handler);
          break;
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      if (const HBRUSH Brush = FControls.Colours(reinterpret_cast<HWND>(LParam), reinterpret_cast<HDC>(WParam)))
        return reinterpret_cast<LRESULT>(Brush);
      break;
    case WM_SETCURSOR: {
      const TControlLayout* Layout = LayoutOf(reinterpret_cast<HWND>(WParam));
      if (Layout != nullptr && Layout->Cursor == TControlCursor::HandPoint && LOWORD(LParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
    case WM_ACTIVATE:
      // The focus stays with the control that had it when the window was left
      // (a message box, another program); at first it is on the first control.
      if (LOWORD(WParam) == WA_INACTIVE) {
        if (const HWND Focus = GetFocus(); Focus != nullptr && IsChild(FHandle, Focus)) FFocus = Focus;
      } else {
        SetFocus(FFocus != nullptr && IsWindow(FFocus) ? FFocus : FControls.FocusControl(1));
      }
      return 0;
    case WM_DPICHANGED: {
      // The fonts of an earlier dpi go once the controls have the new ones.
      auto OldFonts = FFonts.SetDpi(HIWORD(WParam));
      FControls.Place(kLoadPictures);
      TLayoutFonts::Release(OldFonts);
      const auto* Suggested = reinterpret_cast<const RECT*>(LParam);
      SetWindowPos(FHandle, nullptr, Suggested->left, Suggested->top, Suggested->right - Suggested->left,
                   Suggested->bottom - Suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case kLoadPictures:
      FControls.LoadPictures();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);  // closing the main window ends the application
      return 0;
    default:
      break;
  }
  return DefWindowProcW(FHandle, Message, WParam, LParam);
}

std::string TFormWin32::FieldText(const TControlLayout& Field) const {
  return WideToNarrow(WindowText(Control(Field.Name)));
}

void TFormWin32::SetFieldText(const TControlLayout& Field, const std::string& Text) {
  FControls.SetNarrowText(Control(Field.Name), Text);
}

std::u16string TFormWin32::WideText(const TControlLayout& Control) const {
  return WindowText(TFormWin32::Control(Control.Name));
}

void TFormWin32::SetWideText(const TControlLayout& Control, std::u16string_view Text) {
  FControls.SetWideText(TFormWin32::Control(Control.Name), Text);
}

void TFormWin32::ShowCopiedBox() {
  std::wstring Text, Caption;
  MessageBoxW(FHandle, W(CopiedBoxText, Text), W(CopiedBoxCaption, Caption), MB_OK | MB_ICONINFORMATION);
}
