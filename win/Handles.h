// Owners for the Windows handles the program holds, one line per kind.
#pragma once

#include <windows.h>

#include "Unique.h"

// The release calls are wrapped: an imported function's address is no constant.
// clang-format off
namespace handles {
inline void CloseKey(HKEY key) { RegCloseKey(key); }
inline void DeleteGdi(HGDIOBJ object) { DeleteObject(object); }
inline void DestroyIconHandle(HICON icon) { DestroyIcon(icon); }
inline void FreeGlobal(HGLOBAL memory) { GlobalFree(memory); }
inline void CloseFind(HANDLE search) { FindClose(search); }
} // namespace handles

using UniqueHKEY = Unique<HKEY, handles::CloseKey>;
using UniqueFont = Unique<HFONT, handles::DeleteGdi>;
using UniqueBitmap = Unique<HBITMAP, handles::DeleteGdi>;
using UniqueHICON = Unique<HICON, handles::DestroyIconHandle>;
using UniqueHGLOBAL = Unique<HGLOBAL, handles::FreeGlobal>;
// clang-format on

// A failed search is INVALID_HANDLE_VALUE, which is no constant expression and so
// cannot be the owner's empty value; the owner holds null for it instead.
class UniqueFindHandle : public Unique<HANDLE, handles::CloseFind> {
  public:
    UniqueFindHandle() = default;
    explicit UniqueFindHandle(HANDLE search)
        : Unique(search == INVALID_HANDLE_VALUE ? nullptr : search) {}
};
