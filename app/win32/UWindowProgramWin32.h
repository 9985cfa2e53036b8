#pragma once
// The start of a window program of daxie on Windows, the same for each of its
// windows: DLLs from System32 only, the mutex that says a window of daxie
// runs, COM for the pictures, the common controls, the window, the message loop.

#include "UApplicationWin32.h"
#include "UFormWin32.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <concepts>

/// Runs the window TWindow (a TFormWin32) shown as Show until it is closed;
/// returns the program's exit code. RunningMutex is the named mutex held while it runs.
template <std::derived_from<TFormWin32> TWindow>
int RunWindowProgram(int Show, const wchar_t* RunningMutex) {
  // Every DLL loaded from here on, by us or by Windows' own DLLs on our
  // behalf (shcore, uxtheme, the imaging codecs), comes from System32: a DLL
  // of that name planted in the program's folder, the current folder or on
  // the PATH is never loaded. The DLLs the program imports are Windows'
  // known DLLs, which are always System32's.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Held until the process ends: while it exists, the installer and the
  // uninstaller ask for the program to be closed first. (A second copy, or
  // the other window's program, opens the same mutex; the last to end takes it away.)
  const HANDLE Running = CreateMutexW(nullptr, FALSE, RunningMutex);
  const HRESULT Com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX Controls{sizeof(Controls), ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&Controls);

  int Result = 1;
  HandleExceptions([&] {
    TWindow Window;
    ShowWindow(Window.Handle(), Show);
    UpdateWindow(Window.Handle());
    MSG Msg;
    while (GetMessageW(&Msg, nullptr, 0, 0) > 0) {  // ends when the window is closed
      if (Window.PreTranslateMessage(Msg)) continue;
      TranslateMessage(&Msg);
      DispatchMessageW(&Msg);
    }
    Result = static_cast<int>(Msg.wParam);
  });
  if (SUCCEEDED(Com)) CoUninitialize();
  if (Running != nullptr) CloseHandle(Running);
  return Result;
}
