#include "UPanelsWin32.h"

namespace {

// A panel: its background and a raised 1-pixel bevel. What its controls tell
// their parent (commands, notifications, colours) goes on to the window.
LRESULT CALLBACK PanelProc(HWND Panel, UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_SETCURSOR:
      return SendMessageW(GetAncestor(Panel, GA_ROOT), Message, WParam, LParam);
    case WM_ERASEBKGND: {
      RECT Area;
      GetClientRect(Panel, &Area);
      FillRect(reinterpret_cast<HDC>(WParam), &Area, reinterpret_cast<HBRUSH>(GetWindowLongPtrW(Panel, GWLP_USERDATA)));
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT Paint;
      const HDC Dc = BeginPaint(Panel, &Paint);
      RECT Area;
      GetClientRect(Panel, &Area);
      DrawEdge(Dc, &Area, BDR_RAISEDINNER, BF_RECT);
      EndPaint(Panel, &Paint);
      return 0;
    }
    default:
      return DefWindowProcW(Panel, Message, WParam, LParam);
  }
}

}  // namespace

void RegisterFormClasses(HINSTANCE Instance, const wchar_t* FormClass, HICON Icon, HICON SmallIcon) {
  WNDCLASSEXW Form{};
  Form.cbSize = sizeof(Form);
  Form.lpfnWndProc = DefWindowProcW;  // until CreateWindowExW hands over the window
  Form.hInstance = Instance;
  Form.hIcon = Icon;
  Form.hIconSm = SmallIcon;
  Form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  Form.lpszClassName = FormClass;
  RegisterClassExW(&Form);  // a second window finds the class registered already

  WNDCLASSEXW Panel{};
  Panel.cbSize = sizeof(Panel);
  Panel.lpfnWndProc = PanelProc;
  Panel.hInstance = Instance;
  Panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Panel.lpszClassName = kPanelClass;
  RegisterClassExW(&Panel);
}
