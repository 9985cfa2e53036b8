// daxie-rmb: the amount window, its figures empty, run as every window
// program of daxie runs (UWindowProgramQt.h).
#include "UFrmRmbQt.h"
#include "UWindowProgramQt.h"

int main(int argc, char* argv[]) {
  return RunWindowProgram<TFrmRmb>(argc, argv, TProgram::Rmb, DAXIE_RMB_APP_ID, ":/rmb");
}
