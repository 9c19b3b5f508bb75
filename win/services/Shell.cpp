#include "Shell.h"

#include "Dynamic.h"

namespace shell {

void AcceptDroppedFiles(HWND window, bool accept) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    SetWindowLongPtrW(window, GWL_EXSTYLE,
                      accept ? style | WS_EX_ACCEPTFILES : style & ~LONG_PTR(WS_EX_ACCEPTFILES));
}

TPath DroppedFile(HDROP drop, UINT index) {
    auto query = ProcAddress<decltype(&::DragQueryFileW)>("shell32.dll", "DragQueryFileW");
    if (!query) return TPath();
    // Read whole: a cut path would name another file.
    const UINT length = query(drop, index, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    path.resize(query(drop, index, path.data(), length + 1));
    return TPath(std::move(path));
}

void DragFinish(HDROP drop) {
    if (auto finish = ProcAddress<decltype(&::DragFinish)>("shell32.dll", "DragFinish"))
        finish(drop);
}

HINSTANCE Execute(HWND owner, const wchar_t* verb, const TPath& file,
                  const std::wstring& parameters, int show) {
    auto execute = ProcAddress<decltype(&::ShellExecuteW)>("shell32.dll", "ShellExecuteW");
    // No folder: the started program gets the launcher's current one.
    return execute ? execute(owner, verb, file.c_str(), parameters.c_str(), nullptr, show)
                   : nullptr;
}

} // namespace shell
