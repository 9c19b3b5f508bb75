// Start-up benchmark: starts quillora.exe, a bare Win32 program and the floor of the
// launcher window (floor.cpp, with the side picture and without) in turn, several
// rounds, and prints the medians of the time from process creation until the window is
// ready for input, and of the private memory once the window is drawn, with their
// ratios; then the size of quillora.exe. Usage: startup_bench [ROUNDS [EARLIER_QUILLORA_EXE]]:
// the earlier build, another one of the launcher, is measured in turn with the rest. The
// launcher is measured also with its newest database on a local disk and on the slow
// drive of the tests (S:\slow, whose look-ups wait; scripts/wine-session.sh mounts it),
// where it must show its window as fast.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ControlIds.h"

namespace {

std::string WindowsPath(const std::string& hostPath) {
    if (hostPath.empty() || hostPath[0] != '/') return hostPath;
    std::string path = "Z:" + hostPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

struct TProgram {
    const char* name;
    std::string exe;
    const char* windowClass;
    std::vector<double> milliseconds;
    std::vector<double> privateKB;
    // The launcher's stored database for its start; empty: none stored.
    std::wstring dataBase;
};

const wchar_t kSettingsKey[] = L"Software\\Corvenna\\Quillora";

// The launcher's settings for the next start: the database alone, or nothing.
void StoreDataBase(const std::wstring& dataBase) {
    RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKey);
    if (dataBase.empty()) return;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key, L"CurrentDataBase", 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(dataBase.c_str()),
                   static_cast<DWORD>((dataBase.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

// A database file of ten bytes; false when it cannot be made.
bool MakeDataBase(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    WriteFile(file, "0123456789", 10, &written, nullptr);
    CloseHandle(file);
    return written == 10;
}

struct TWindowSearch {
    DWORD processId;
    const char* windowClass;
    HWND found;
};

BOOL CALLBACK FindVisibleWindow(HWND hwnd, LPARAM param) {
    auto& search = *reinterpret_cast<TWindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char name[64];
    if (pid == search.processId && IsWindowVisible(hwnd) &&
        GetClassNameA(hwnd, name, sizeof name) && lstrcmpA(name, search.windowClass) == 0) {
        search.found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Windows reports the private (committed) bytes both as PrivateUsage and as
// PagefileUsage; Wine fills only the second, with the process's anonymous memory.
SIZE_T PrivateBytes(const PROCESS_MEMORY_COUNTERS_EX& memory) {
    return memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// The private memory once the window is drawn as people see it. What a program draws
// after it takes input (the launcher decodes and paints its side picture then) comes
// first: after a pause its timers have run, a sent message returns once its thread is
// back in its message loop, and the paint still owed is done at once. Read until two
// readings agree.
SIZE_T SettledPrivateBytes(HANDLE process, HWND window) {
    SIZE_T last = 0;
    for (int reading = 0; reading < 40; ++reading) {
        Sleep(reading == 0 ? 200 : 50);
        DWORD_PTR ignored;
        SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored);
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW);
        PROCESS_MEMORY_COUNTERS_EX memory{};
        memory.cb = sizeof memory;
        if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                                  sizeof memory))
            return 0;
        const SIZE_T now = PrivateBytes(memory);
        if (now == last) break;
        last = now;
    }
    return last;
}

// One start: from CreateProcess until the process waits for input and its window is
// visible; then its private memory once the window is drawn; then it is closed.
bool MeasureOnce(TProgram& program, bool keep) {
    StoreDataBase(program.dataBase);
    std::string commandLine = "\"" + program.exe + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    LARGE_INTEGER start, ready;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(program.exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", program.exe.c_str(), GetLastError());
        return false;
    }
    WaitForInputIdle(pi.hProcess, 30000);
    TWindowSearch search{pi.dwProcessId, program.windowClass, nullptr};
    for (int tries = 0; tries < 30000; ++tries) {
        EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) break;
        Sleep(1);
    }
    QueryPerformanceCounter(&ready);

    const SIZE_T privateBytes = search.found ? SettledPrivateBytes(pi.hProcess, search.found) : 0;
    const bool measured = privateBytes != 0;
    if (!search.found)
        std::fprintf(stderr, "%s showed no window (is another copy running?)\n", program.name);
    else
        PostMessageA(search.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (measured && keep) {
        program.milliseconds.push_back(1000 * Seconds(start, ready));
        program.privateKB.push_back(static_cast<double>(privateBytes) / 1024);
    }
    return measured;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintSize(const char* label, const std::string& exe) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(exe.c_str(), GetFileExInfoStandard, &data)) {
        std::printf("  %-26s not built\n", label);
        return;
    }
    unsigned long bytes = data.nFileSizeLow;
    std::printf("  %-26s %lu bytes (%.1f KB; limit 400 KB) %s\n", label, bytes,
                static_cast<double>(bytes) / 1024, bytes <= 400 * 1024 ? "ok" : "TOO LARGE");
}

} // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
    if (rounds < 1) rounds = 21;
    TProgram quillora{"quillora.exe", WindowsPath(QUILLORA_EXE), QUILLORA_WINDOW_CLASS, {}, {}, {}};
    TProgram bare{"bare.exe", WindowsPath(BARE_EXE), "BareWindow", {}, {}, {}};
    // For reference: the bare program with quillora's manifest, so that it loads
    // version 6 of the common controls as quillora must.
    TProgram bareCc6{"bare_cc6.exe", WindowsPath(BARE_CC6_EXE), "BareWindow", {}, {}, {}};
    // The floor: the same window and controls made by Windows alone, with no logic; the
    // limit is the one with the side picture, the window as people see it.
    TProgram floor{"floor.exe", WindowsPath(FLOOR_EXE), "FloorWindow", {}, {}, {}};
    TProgram floorPicture{
        "floor_picture.exe", WindowsPath(FLOOR_PICTURE_EXE), "FloorWindow", {}, {}, {}};
    // Another build of the launcher to hold this one against, such as the one before a
    // change: the second argument, a Windows path or one of this machine.
    TProgram earlier{"earlier quillora",
                     argc > 2 ? WindowsPath(argv[2]) : std::string(),
                     QUILLORA_WINDOW_CLASS,
                     {},
                     {},
                     {}};
    // The launcher with its newest database on a local disk, and on the slow drive.
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    const std::wstring localDataBase = std::wstring(temp) + L"quillora-bench.mdb";
    TProgram local{"quillora, local db", quillora.exe, QUILLORA_WINDOW_CLASS, {}, {},
                   localDataBase};
    TProgram slow{"quillora, slow db",
                  quillora.exe,
                  QUILLORA_WINDOW_CLASS,
                  {},
                  {},
                  L"S:\\slow\\quillora-bench.mdb"};
    const bool slowDrive = MakeDataBase(L"T:\\slow\\quillora-bench.mdb");
    if (!MakeDataBase(localDataBase)) return 1;
    if (!slowDrive) std::fprintf(stderr, "no slow drive: S:\\slow is not measured\n");
    std::vector<TProgram*> programs = {&quillora, &bare, &bareCc6, &floor, &floorPicture, &local};
    if (slowDrive) programs.push_back(&slow);
    if (!earlier.exe.empty()) programs.push_back(&earlier);
    const int count = static_cast<int>(programs.size());

    // One start of each first, not counted: the files come into the cache. Then the
    // order turns every round, so that a drift of the machine's load falls on all.
    for (TProgram* program : programs)
        if (!MeasureOnce(*program, false)) return 1;
    for (int round = 0; round < rounds; ++round)
        for (int i = 0; i < count; ++i)
            if (!MeasureOnce(*programs[(round + i) % count], true)) return 1;
    StoreDataBase(L"");
    DeleteFileW(localDataBase.c_str());
    DeleteFileW(L"T:\\slow\\quillora-bench.mdb");

    // The fastest start shows the cost without the machine's other load; the targets
    // are judged on the medians.
    double time = Median(quillora.milliseconds), memory = Median(quillora.privateKB);
    std::printf("Start-up benchmark: %d rounds\n", rounds);
    std::printf("  %-17s %24s %16s   %-20s\n", "", "start to ready", "private memory",
                "quillora.exe / this");
    std::printf("  %-17s %12s %11s %16s %10s %10s\n", "", "median", "fastest", "median", "time",
                "memory");
    for (TProgram* program : programs) {
        double t = Median(program->milliseconds), m = Median(program->privateKB);
        double fastest =
            *std::min_element(program->milliseconds.begin(), program->milliseconds.end());
        std::printf("  %-17s %9.1f ms %8.1f ms %13.0f KB %10.3f %10.3f\n", program->name, t,
                    fastest, m, time / t, memory / m);
    }
    auto ratios = [&](const TProgram& yardstick) {
        return std::pair{time / Median(yardstick.milliseconds),
                         memory / Median(yardstick.privateKB)};
    };
    auto against = [&](const char* what, const TProgram& yardstick, double timeGoal,
                       double memoryGoal) {
        auto [t, m] = ratios(yardstick);
        std::printf("quillora.exe against %s: start to ready %.3f (goal <= %.2f: %s), "
                    "private memory %.3f (goal <= %.2f: %s)\n",
                    what, t, timeGoal, t <= timeGoal ? "met" : "MISSED", m, memoryGoal,
                    m <= memoryGoal ? "met" : "MISSED");
    };
    if (slowDrive)
        std::printf("quillora.exe with its newest database on the slow drive against a local one: "
                    "start to ready %.3f (goal: no more than noise above 1), private memory "
                    "%.3f\n",
                    Median(slow.milliseconds) / Median(local.milliseconds),
                    Median(slow.privateKB) / Median(local.privateKB));
    if (!earlier.exe.empty()) {
        auto [t, m] = ratios(earlier);
        std::printf("quillora.exe against the earlier build %s: start to ready %.3f, private "
                    "memory %.3f\n",
                    earlier.exe.c_str(), t, m);
    }
    against("bare.exe", bare, 1.15, 1.30);
    against("its floor (floor_picture.exe)", floorPicture, 1.05, 1.02);
    // The launcher cannot go below the floor with the picture; this shows the
    // picture's own cost.
    auto [t, m] = ratios(floor);
    std::printf("quillora.exe against the floor without the side picture (floor.exe): start to "
                "ready %.3f, private memory %.3f; the picture costs the floor %.0f KB\n",
                t, m, Median(floorPicture.privateKB) - Median(floor.privateKB));
    std::printf("Size of quillora.exe:\n");
    PrintSize("shipped 32-bit build", WindowsPath(QUILLORA_SHIPPED_EXE));
    if (WindowsPath(QUILLORA_SHIPPED_EXE) != quillora.exe)
        PrintSize("build measured here", quillora.exe);
    return 0;
}
