// The shell's calls that the program makes, looked up when first made: shell32.dll and
// the DLLs that it brings in are loaded when a file is dropped or a program started,
// not at start-up.
#pragma once

#include <windows.h>
#include <shellapi.h>

namespace shell {

// Lets the window take files dropped from the shell (WM_DROPFILES): it gets the
// WS_EX_ACCEPTFILES style, which is what DragAcceptFiles sets.
void AcceptDroppedFiles(HWND window);

// DragQueryFileA, DragFinish and ShellExecuteA. Where shell32.dll cannot be loaded, no
// file is dropped, there is nothing to release, and no program starts (null).
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
void DragFinish(HDROP drop);
HINSTANCE Execute(HWND owner, const char* verb, const char* file, const char* parameters,
                  const char* directory, int show);

} // namespace shell
