#include "Dynamic.h"

#include <string>

HMODULE SystemLibrary(const char* dll) {
    // By full path: a bare name would be searched for beside the program first. The
    // name is ASCII; the folder is taken whole, whatever the code page.
    wchar_t folder[MAX_PATH];
    UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    std::wstring path(folder, length);
    path += L'\\';
    for (const char* c = dll; *c; ++c)
        path += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return LoadLibraryW(path.c_str());
}

void RestrictDllSearch() {
    // kernel32 is always loaded; both calls are newer than the oldest Windows we run on.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    using SetDefaultFn = BOOL(WINAPI*)(DWORD);
    using SetDirectoryFn = BOOL(WINAPI*)(LPCWSTR);
    auto setDefault = reinterpret_cast<SetDefaultFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (setDefault && setDefault(0x00000800 /* LOAD_LIBRARY_SEARCH_SYSTEM32 */)) return;
    // Older systems: at least take the current folder out of the search.
    auto setDirectory = reinterpret_cast<SetDirectoryFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetDllDirectoryW")));
    if (setDirectory) setDirectory(L"");
}
