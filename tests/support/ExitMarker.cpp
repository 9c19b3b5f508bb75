// Linked into every Windows test program: prints the line that scripts/wine-test takes
// as proof that the program's own exit has finished, so that a crash or hang after it
// can only be Wine's end of the process. It is printed after every static object of the
// program is destroyed (the handler is registered before any of them is made, and exit
// runs the handlers in reverse), and only when no thread of the program is left but the
// exiting one; otherwise the threads left are named instead.
//
// After the last test, before any static object is destroyed, the program's threads get
// a moment to end (a look-up thread that has posted its answer is still returning); one
// that is still running then fails the run.
//
// The program's threads start in the program itself (CreateThread) or in the C
// library's thread start (std::thread, _beginthreadex). Threads that start in another
// system DLL are the system's own (RPC, the thread pool, the loader's workers), which no
// test can end.
#include <windows.h>

#include <tlhelp32.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <process.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// GoogleTest's own threads, one for each thread that used its per-thread state, which
// wait for that thread's end to free it: the one for the exiting thread is always left.
// Its function is private to GoogleTest, so it is named by its symbol.
#if defined(__i386__)
#define QUILLORA_GTEST_WATCHER                                                                     \
    "__ZN7testing8internal23ThreadLocalRegistryImpl17WatcherThreadFuncEPv@4"
#else
#define QUILLORA_GTEST_WATCHER "_ZN7testing8internal23ThreadLocalRegistryImpl17WatcherThreadFuncEPv"
#endif
extern "C" DWORD WINAPI GTestWatcherThread(void*) __asm__(QUILLORA_GTEST_WATCHER);

namespace {

const char kMarker[] = "quillora-test-exit: the test program's own exit has finished\n";

void Print(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

// Where a thread started, or null when that cannot be read.
void* StartAddress(DWORD threadId) {
    using TQuery = NTSTATUS(WINAPI*)(HANDLE, THREADINFOCLASS, void*, ULONG, ULONG*);
    static const auto query = reinterpret_cast<TQuery>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
    const HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId);
    if (!query || !thread) return nullptr;
    void* start = nullptr;
    if (query(thread, ThreadQuerySetWin32StartAddress, &start, sizeof start, nullptr) != 0)
        start = nullptr;
    CloseHandle(thread);
    return start;
}

HMODULE ModuleOf(const void* address) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(address), &module);
    return module;
}

// The module and offset of an address, to name a thread by where it started.
std::string Place(void* address) {
    const HMODULE module = ModuleOf(address);
    char path[MAX_PATH] = "?";
    if (module) GetModuleFileNameA(module, path, MAX_PATH);
    const std::string name = path;
    char offset[32];
    std::snprintf(offset, sizeof offset, "+0x%llx",
                  static_cast<unsigned long long>(static_cast<char*>(address) -
                                                  reinterpret_cast<char*>(module)));
    return name.substr(name.find_last_of("\\/") + 1) + offset;
}

// Whether a thread that started there is one of the program's.
bool Ours(void* start) {
    if (!start) return true;
    if (start == reinterpret_cast<void*>(&GTestWatcherThread)) return false;
    const HMODULE module = ModuleOf(start);
    return !module || module == GetModuleHandleW(nullptr) ||
           module == ModuleOf(reinterpret_cast<const void*>(&_beginthreadex));
}

// The program's threads but the calling one, by where they started; false when they
// cannot be listed.
bool ThreadsLeft(std::string& left, int& count) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() ||
            entry.th32ThreadID == GetCurrentThreadId())
            continue;
        void* start = StartAddress(entry.th32ThreadID);
        if (!Ours(start)) continue;
        ++count;
        left += start ? " " + Place(start) : std::string(" (start unknown)");
    }
    CloseHandle(snapshot);
    return true;
}

void ReportExit() {
    // What the program wrote through the C library comes first.
    std::fflush(nullptr);
    std::string left;
    int count = 0;
    if (!ThreadsLeft(left, count))
        Print("quillora-test-exit: the threads left at exit could not be listed\n");
    else if (count == 0)
        Print(kMarker);
    else
        Print("quillora-test-exit: " + std::to_string(count) +
              " thread(s) still ran at exit, started at" + left + "\n");
}

class TThreadsEnd : public testing::Environment {
    void TearDown() override {
        const DWORD kWaitMs = 5000;
        std::string left;
        int count = 0;
        for (const DWORD start = GetTickCount();; Sleep(10)) {
            left.clear();
            count = 0;
            if (!ThreadsLeft(left, count) || count == 0) return;
            if (GetTickCount() - start >= kWaitMs) break;
        }
        ADD_FAILURE() << count << " thread(s) of the test program still ran " << kWaitMs
                      << " ms after its last test, started at" << left;
    }
};

// Made like the tests' own registrations, when GoogleTest may be called.
struct TRegisterThreadsEnd {
    TRegisterThreadsEnd() { testing::AddGlobalTestEnvironment(new TThreadsEnd); }
} registerThreadsEnd;

struct TRegisterFirst {
    TRegisterFirst() { std::atexit(ReportExit); }
};
// The earliest priority there is: made before every static object with a later or no
// priority, each of which registers its destructor only once it is made.
__attribute__((init_priority(101))) TRegisterFirst registerFirst;

} // namespace
