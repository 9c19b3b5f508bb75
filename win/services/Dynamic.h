// DLLs come from the system folder only. The program is often started from a folder
// full of other files (a Downloads folder), where a DLL planted beside it would
// otherwise be found before the system's own.
#pragma once

#include <windows.h>

// Restricts the DLL search of the whole process to the system folder. The first
// thing the program does.
void RestrictDllSearch();

// The DLL of that name from the system folder, loaded when needed; null when it is
// missing. It stays loaded.
HMODULE SystemLibrary(const char* dll);

// Functions looked up at run time: those newer than the oldest Windows the program
// runs on, and those of DLLs that only some actions need, so that start-up does not
// load them. The function, or null when the DLL or the function is missing.
template <typename F> F ProcAddress(const char* dll, const char* name) {
    HMODULE module = SystemLibrary(dll);
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}
