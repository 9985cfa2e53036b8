// daxie-rmb on Windows: the amount window, its figures empty, run as every
// window program of daxie runs (UWindowProgramWin32.h).
#include "UFrmRmbWin32.h"
#include "UWindowProgramWin32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int Show) {
  return RunWindowProgram<TFrmRmb>(Show, DAXIE_RUNNING_MUTEX);
}
