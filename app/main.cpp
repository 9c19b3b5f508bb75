// Program entry. The command line is not read.
#include <windows.h>

#include "Dynamic.h"
#include "Program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Before anything can load a DLL by name.
    RestrictDllSearch();
    return RunQuillora();
}
