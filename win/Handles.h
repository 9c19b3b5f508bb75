// Owners for the Windows handles the program holds, one line per kind.
#pragma once

#include <windows.h>

#include "Unique.h"

namespace handles {
inline void CloseKey(HKEY key) {
    RegCloseKey(key);
}
inline void CloseKernel(HANDLE h) {
    CloseHandle(h);
}
inline void DeleteGdi(HGDIOBJ h) {
    DeleteObject(h);
}
inline void DestroyIconHandle(HICON h) {
    DestroyIcon(h);
}
inline void FreeGlobal(HGLOBAL h) {
    GlobalFree(h);
}
inline void CloseFind(HANDLE h) {
    FindClose(h);
}
inline void FreeLibraryModule(HMODULE h) {
    FreeLibrary(h);
} // FreeModule is a macro
} // namespace handles

using UniqueHKEY = Unique<HKEY, handles::CloseKey>;
using UniqueHANDLE = Unique<HANDLE, handles::CloseKernel>;
using UniqueFont = Unique<HFONT, handles::DeleteGdi>;
using UniqueBitmap = Unique<HBITMAP, handles::DeleteGdi>;
using UniqueBrush = Unique<HBRUSH, handles::DeleteGdi>;
using UniqueHICON = Unique<HICON, handles::DestroyIconHandle>;
using UniqueHGLOBAL = Unique<HGLOBAL, handles::FreeGlobal>;
using UniqueModule = Unique<HMODULE, handles::FreeLibraryModule>;

// A failed search is INVALID_HANDLE_VALUE, which is no constant expression and so
// cannot be the owner's empty value; the owner holds null for it instead.
class UniqueFindHandle : public Unique<HANDLE, handles::CloseFind> {
  public:
    UniqueFindHandle() = default;
    explicit UniqueFindHandle(HANDLE search)
        : Unique(search == INVALID_HANDLE_VALUE ? nullptr : search) {}
};
