// A stand-in for Microsoft Access, used by the end-to-end tests only: it records the
// command line it was started with in "<its own path>.cmdline" and exits with 0, so a
// test sees exactly what Access would have received.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char self[MAX_PATH * 4];
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    if (n == 0 || n >= sizeof self) return 1;
    std::string record = std::string(self) + ".cmdline";
    std::string part = record + ".part";

    // Written aside and then renamed, so a reader never sees half a record.
    HANDLE file = CreateFileA(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    const char* line = GetCommandLineA();
    DWORD length = lstrlenA(line), written = 0;
    BOOL ok = WriteFile(file, line, length, &written, nullptr) && written == length;
    CloseHandle(file);
    if (!ok || !MoveFileExA(part.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING)) return 1;
    return 0;
}
