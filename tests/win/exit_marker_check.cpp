// A test program whose own exit does what QUILLORA_EXIT_CHECK names, for
// tests/scripts/exit_marker_test.sh: its tests always pass, and what follows them decides
// whether the exit marker may be printed.
//   (unset)            a thread ends a moment after the test, static objects print a
//                      line as they are destroyed
//   threads            two threads are left running past the program's end
//   crash-once         a static destructor crashes, the first time only
//   hang-after-once    the process hangs after the marker, the first time only
// The "first time" is kept by the file QUILLORA_EXIT_CHECK_FLAG names.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <thread>

namespace {

// From the process's environment block, which outlasts the C library's copy.
std::string Variable(const char* name) {
    char value[MAX_PATH] = "";
    const DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? value : "";
}

std::string Case() {
    return Variable("QUILLORA_EXIT_CHECK");
}

void Print(const char* text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, lstrlenA(text), &written, nullptr);
}

// True the first time it is asked for a flag file, which it then makes.
bool FirstTime() {
    const std::string flag = Variable("QUILLORA_EXIT_CHECK_FLAG");
    if (flag.empty()) return true;
    const HANDLE file = CreateFileA(flag.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

void Crash() {
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}

struct TStatic {
    const char* line;
    ~TStatic() {
        Print(line);
        if (Case() == "crash-once" && FirstTime()) Crash();
    }
};
TStatic programStatic{"exit-check: a static object of the program destroyed\n"};

DWORD WINAPI EndSoon(void*) {
    Sleep(300);
    Print("exit-check: a thread of the test ended\n");
    return 0;
}

DWORD WINAPI Forever(void*) {
    Sleep(INFINITE);
    return 0;
}

void HangAfterMarkerOnce() {
    if (Case() == "hang-after-once" && FirstTime()) Sleep(INFINITE);
}

// The C library's initialisers run before any static object is made, so this handler is
// registered before the exit marker's and runs after it, where only Wine's end of the
// process would fail. (A crash there is no sure case: Wine ends a crashed process now and
// then with status 0.)
void RegisterBeforeMarker() {
    std::atexit(HangAfterMarkerOnce);
}

} // namespace

extern "C" __attribute__((section(".CRT$XCU"),
                          used)) void (*const exitCheckRegister)() = RegisterBeforeMarker;

TEST(ExitCheck, LeavesWhatItsCaseNames) {
    const std::string cases[] = {"", "threads", "crash-once", "hang-after-once"};
    ASSERT_NE(std::find(std::begin(cases), std::end(cases), Case()), std::end(cases))
        << "QUILLORA_EXIT_CHECK=" << Case();
    // Made during the test, so destroyed among the first at exit.
    static TStatic testStatic{"exit-check: a static object of the test destroyed\n"};
    if (Case().empty()) {
        const HANDLE thread = CreateThread(nullptr, 0, EndSoon, nullptr, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        CloseHandle(thread);
    }
    if (Case() == "threads") {
        // One thread started by Windows, one through the C library.
        const HANDLE thread = CreateThread(nullptr, 0, Forever, nullptr, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        CloseHandle(thread);
        std::thread([] { Forever(nullptr); }).detach();
    }
}
