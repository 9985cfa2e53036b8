// The reference for the Windows start-up benchmark: a bare Win32 window of
// daxie.exe's size and style (600 x 397 client area at 96 dpi, fixed border,
// minimise and close), centred, shown and served, with nothing in it; with
// the argument "text", one line of Chinese text in it (a STATIC control in a
// 13-pixel font), which costs what any window showing Chinese text pays.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR CommandLine, int Show) {
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof(Class);
  Class.lpfnWndProc = [](HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) -> LRESULT {
    if (Message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(Window, Message, WParam, LParam);
  };
  Class.hInstance = Instance;
  Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  Class.lpszClassName = L"TBareWindow";
  RegisterClassExW(&Class);
  const DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  const HWND Window = CreateWindowExW(0, Class.lpszClassName, L"bare window", Style, CW_USEDEFAULT, CW_USEDEFAULT, 600,
                                      397, nullptr, nullptr, Instance, nullptr);
  const UINT Dpi = GetDpiForWindow(Window);
  RECT Frame{0, 0, MulDiv(600, static_cast<int>(Dpi), 96), MulDiv(397, static_cast<int>(Dpi), 96)};
  AdjustWindowRectExForDpi(&Frame, Style, FALSE, 0, Dpi);
  const int Width = Frame.right - Frame.left, Height = Frame.bottom - Frame.top;
  SetWindowPos(Window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - Width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - Height) / 2, Width, Height, SWP_NOZORDER);
  if (lstrcmpW(CommandLine, L"text") == 0) {
    const HWND Text = CreateWindowExW(0, L"STATIC", L"两仟零贰拾陆年壹拾贰月贰拾壹日", WS_CHILD | WS_VISIBLE, 28, 139,
                                      300, 20, Window, nullptr, Instance, nullptr);
    LOGFONTW Face{};
    Face.lfHeight = -13;
    lstrcpyW(Face.lfFaceName, L"MS Sans Serif");
    SendMessageW(Text, WM_SETFONT, reinterpret_cast<WPARAM>(CreateFontIndirectW(&Face)), FALSE);
  }
  ShowWindow(Window, Show);
  UpdateWindow(Window);
  MSG Msg;
  while (GetMessageW(&Msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
  return 0;
}
