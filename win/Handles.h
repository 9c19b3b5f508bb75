// Owners for the Windows handles the program holds, one line per kind.
#pragma once

#include <windows.h>

#include "Unique.h"

namespace handles {
inline void CloseKey(HKEY key) { RegCloseKey(key); }
inline void CloseKernel(HANDLE h) { CloseHandle(h); }
inline void DeleteGdi(HGDIOBJ h) { DeleteObject(h); }
inline void DestroyIconHandle(HICON h) { DestroyIcon(h); }
inline void FreeGlobal(HGLOBAL h) { GlobalFree(h); }
inline void CloseFind(HANDLE h) { FindClose(h); }
inline void FreeModule(HMODULE h) { FreeLibrary(h); }
} // namespace handles

using UniqueHKEY = Unique<HKEY, handles::CloseKey>;
using UniqueHANDLE = Unique<HANDLE, handles::CloseKernel>;
using UniqueFindHandle = Unique<HANDLE, handles::CloseFind, INVALID_HANDLE_VALUE>;
using UniqueFont = Unique<HFONT, handles::DeleteGdi>;
using UniqueBitmap = Unique<HBITMAP, handles::DeleteGdi>;
using UniqueBrush = Unique<HBRUSH, handles::DeleteGdi>;
using UniqueHICON = Unique<HICON, handles::DestroyIconHandle>;
using UniqueHGLOBAL = Unique<HGLOBAL, handles::FreeGlobal>;
using UniqueModule = Unique<HMODULE, handles::FreeModule>;
