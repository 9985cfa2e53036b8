// daxie: the date window (whose creation event fills all four fields), run as
// every window program of daxie runs (UWindowProgramQt.h).
#include "UFrmMainQt.h"
#include "UWindowProgramQt.h"

int main(int argc, char* argv[]) {
  return RunWindowProgram<TFrmMain>(argc, argv, TProgram::Date, DAXIE_APP_ID, ":/calendar");
}
