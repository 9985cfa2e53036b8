// daxie on Windows: the date window (whose creation event fills all four
// fields) run as every window program of daxie runs (UWindowProgramWin32.h).
#include "UFrmMainWin32.h"
#include "UWindowProgramWin32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int Show) {
  return RunWindowProgram<TFrmMain>(Show, DAXIE_RUNNING_MUTEX);
}
