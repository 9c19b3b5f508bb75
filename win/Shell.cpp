#include "Shell.h"

#include "Dynamic.h"

namespace shell {

void AcceptDroppedFiles(HWND window) {
    SetWindowLongPtrA(window, GWL_EXSTYLE,
                      GetWindowLongPtrA(window, GWL_EXSTYLE) | WS_EX_ACCEPTFILES);
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
    auto query = ProcAddress<decltype(&::DragQueryFileA)>("shell32.dll", "DragQueryFileA");
    return query ? query(drop, index, buffer, size) : 0;
}

void DragFinish(HDROP drop) {
    if (auto finish = ProcAddress<decltype(&::DragFinish)>("shell32.dll", "DragFinish"))
        finish(drop);
}

HINSTANCE Execute(HWND owner, const char* verb, const char* file, const char* parameters,
                  const char* directory, int show) {
    auto execute = ProcAddress<decltype(&::ShellExecuteA)>("shell32.dll", "ShellExecuteA");
    return execute ? execute(owner, verb, file, parameters, directory, show) : nullptr;
}

} // namespace shell
