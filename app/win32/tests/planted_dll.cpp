// A DLL that someone left in the program's folder under the name of a system
// DLL: it does nothing but leave a mark, a file named after itself with
// ".loaded" appended, the moment it is loaded (planted_dll_test.sh).
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE Instance, DWORD Reason, LPVOID) {
  if (Reason == DLL_PROCESS_ATTACH) {
    wchar_t Path[MAX_PATH + 8];
    const DWORD Length = GetModuleFileNameW(Instance, Path, MAX_PATH);
    if (Length > 0 && Length < MAX_PATH) {
      lstrcpyW(Path + Length, L".loaded");
      const HANDLE Mark = CreateFileW(Path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (Mark != INVALID_HANDLE_VALUE) CloseHandle(Mark);
    }
  }
  return TRUE;
}
