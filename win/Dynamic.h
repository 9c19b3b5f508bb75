// Functions looked up at run time: those newer than the oldest Windows the program
// runs on, and those of DLLs that only some actions need, so that start-up does not
// load them.
#pragma once

#include <windows.h>

// The function, or null when the DLL or the function is missing. The DLL stays loaded.
template <typename F> F ProcAddress(const char* dll, const char* name) {
    HMODULE module = GetModuleHandleA(dll);
    if (!module) module = LoadLibraryA(dll);
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}
