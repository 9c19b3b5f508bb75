// A stand-in for Microsoft Access, used by the tests only: it records the command line
// it was started with in "<its own path>.cmdline" (as the process code page gives it)
// and in "<its own path>.cmdlinew" (UTF-16, as Windows hands it over) and exits with 0,
// so a test sees exactly what Access would have received.
#include <windows.h>

#include <string>

namespace {

// Written aside and then renamed, so a reader never sees half a record.
bool Record(const std::wstring& path, const void* data, DWORD length) {
    const std::wstring part = path + L".part";
    HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, data, length, &written, nullptr) && written == length;
    CloseHandle(file);
    return ok && MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wchar_t self[MAX_PATH * 4];
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
    if (n == 0 || n >= MAX_PATH * 4) return 1;
    const std::wstring record = std::wstring(self) + L".cmdline";

    // The UTF-16 record first: once the other one is there, both are.
    const wchar_t* wide = GetCommandLineW();
    const char* line = GetCommandLineA();
    if (!Record(record + L"w", wide, static_cast<DWORD>(lstrlenW(wide) * sizeof(wchar_t))) ||
        !Record(record, line, static_cast<DWORD>(lstrlenA(line))))
        return 1;
    return 0;
}
