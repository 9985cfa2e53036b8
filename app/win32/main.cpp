// daxie on Windows: DLLs from System32 only, the mutex that says it runs, COM
// for the pictures, the common controls, the main window (whose creation
// event fills all four fields), the message loop.
#include "UApplicationWin32.h"
#include "UFrmMainWin32.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int Show) {
  // Every DLL loaded from here on, by us or by Windows' own DLLs on our
  // behalf (shcore, uxtheme, the imaging codecs), comes from System32: a DLL
  // of that name planted in the program's folder, the current folder or on
  // the PATH is never loaded. The DLLs the program imports are Windows'
  // known DLLs, which are always System32's.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Held until the process ends: while it exists, the installer and the
  // uninstaller ask for the program to be closed first. (A second copy opens
  // the same mutex; the last to end takes it away.)
  const HANDLE Running = CreateMutexW(nullptr, FALSE, DAXIE_RUNNING_MUTEX);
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
  if (Running != nullptr) CloseHandle(Running);
  return Result;
}
