// A DLL that does nothing: planted beside a program or in its current
// folder, it shows whether the program would load a DLL from there.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
