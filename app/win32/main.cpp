// daxie on Windows: COM for the pictures, the common controls, the main window
// (whose creation event fills all four fields), the message loop.
#include "UApplicationWin32.h"
#include "UFrmMainWin32.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int Show) {
  const HRESULT Com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX Controls{sizeof(Controls), ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&Controls);

  int Result = 1;
  HandleExceptions([&] {
    TFrmMain FrmMain;
    ShowWindow(FrmMain.Handle(), Show);
    UpdateWindow(FrmMain.Handle());
    MSG Msg;
    while (GetMessageW(&Msg, nullptr, 0, 0) > 0) {  // ends when the main window is closed
      if (FrmMain.PreTranslateMessage(Msg)) continue;
      TranslateMessage(&Msg);
      DispatchMessageW(&Msg);
    }
    Result = static_cast<int>(Msg.wParam);
  });
  if (SUCCEEDED(Com)) CoUninitialize();
  return Result;
}
