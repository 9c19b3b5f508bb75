// The shell's calls that the program makes, looked up when first made: shell32.dll and
// the DLLs that it brings in are loaded when a file is dropped or a program started,
// not at start-up. Paths and parameters are UTF-16, through the W calls.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "Path.h"

namespace shell {

// Lets the window take files dropped from the shell (WM_DROPFILES): it gets the
// WS_EX_ACCEPTFILES style, which is what DragAcceptFiles sets. Without it (accept false)
// the shell shows a drop there as refused and hands over none.
void AcceptDroppedFiles(HWND window, bool accept = true);

// The path of a dropped file, read whole (DragQueryFileW); empty where shell32.dll
// cannot be loaded or the drop has no such file.
TPath DroppedFile(HDROP drop, UINT index);
// DragFinish; where shell32.dll cannot be loaded there is nothing to release.
void DragFinish(HDROP drop);
// ShellExecuteW; null where shell32.dll cannot be loaded.
HINSTANCE Execute(HWND owner, const wchar_t* verb, const TPath& file,
                  const std::wstring& parameters, int show);

} // namespace shell
