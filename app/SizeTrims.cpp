// Link-level replacements that keep quillora.exe small without changing what it does.
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <exception>

// libstdc++'s default terminate handler names the uncaught exception's type on stderr,
// which pulls in the C++ demangler and MinGW's printf (about 78 KB). A GUI program has
// no stderr to print to, so abort as the default handler does after printing.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx

// The compiler's C++ runtime (exception objects and their per-thread state, the frame
// tables, function-local statics) locks through a handful of POSIX thread calls. Taken
// from winpthread they bring the whole library (about 33 KB: threads, read-write
// locks, condition variables, a TLS callback). These few, on Win32 primitives, are all
// the runtime calls here; the link fails loudly (duplicate symbols) should anything
// ever need more of winpthread. The types and static initialisers are winpthread's.
using pthread_mutex_t = intptr_t;
using pthread_cond_t = intptr_t;
using pthread_once_t = long;
using pthread_key_t = unsigned;
using pthread_mutexattr_t = unsigned;

namespace {

// PTHREAD_MUTEX_INITIALIZER and its recursive and error-checking kinds.
bool IsStaticInitializer(intptr_t value) {
    return value == 0 || value == -1 || value == -2 || value == -3;
}

// A mutex is a critical section (recursive, which every kind the runtime uses allows),
// made on first use so that statically initialised mutexes work.
CRITICAL_SECTION* Section(pthread_mutex_t* mutex) {
    intptr_t value = __atomic_load_n(mutex, __ATOMIC_ACQUIRE);
    if (!IsStaticInitializer(value)) return reinterpret_cast<CRITICAL_SECTION*>(value);
    auto* section = static_cast<CRITICAL_SECTION*>(std::malloc(sizeof(CRITICAL_SECTION)));
    if (!section) std::abort();
    InitializeCriticalSection(section);
    if (__atomic_compare_exchange_n(mutex, &value, reinterpret_cast<intptr_t>(section), false,
                                    __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
        return section;
    // Another thread made it first.
    DeleteCriticalSection(section);
    std::free(section);
    return reinterpret_cast<CRITICAL_SECTION*>(value);
}

} // namespace

extern "C" {

int pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t*) {
    *mutex = -1;
    return 0;
}

int pthread_mutex_destroy(pthread_mutex_t* mutex) {
    intptr_t value = *mutex;
    if (!IsStaticInitializer(value)) {
        DeleteCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(value));
        std::free(reinterpret_cast<void*>(value));
    }
    *mutex = -1;
    return 0;
}

int pthread_mutex_lock(pthread_mutex_t* mutex) {
    EnterCriticalSection(Section(mutex));
    return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* mutex) {
    LeaveCriticalSection(Section(mutex));
    return 0;
}

// 0: not run, 1: running, 2: done.
int pthread_once(pthread_once_t* once, void (*routine)()) {
    if (__atomic_load_n(once, __ATOMIC_ACQUIRE) == 2) return 0;
    long expected = 0;
    if (__atomic_compare_exchange_n(once, &expected, 1L, false, __ATOMIC_ACQ_REL,
                                    __ATOMIC_ACQUIRE)) {
        routine();
        __atomic_store_n(once, 2L, __ATOMIC_RELEASE);
        return 0;
    }
    while (__atomic_load_n(once, __ATOMIC_ACQUIRE) != 2)
        Sleep(0);
    return 0;
}

// Per-thread values. Destructors are not run when a thread ends: the program's own
// code runs on its one GUI thread only, which ends with the process.
int pthread_key_create(pthread_key_t* key, void (*)(void*)) {
    DWORD index = TlsAlloc();
    if (index == TLS_OUT_OF_INDEXES) return EAGAIN;
    *key = index;
    return 0;
}

void* pthread_getspecific(pthread_key_t key) {
    // TlsGetValue clears the last error, which the caller may be about to read.
    DWORD error = GetLastError();
    void* value = TlsGetValue(key);
    SetLastError(error);
    return value;
}

int pthread_setspecific(pthread_key_t key, const void* value) {
    return TlsSetValue(key, const_cast<void*>(value)) ? 0 : ENOMEM;
}

// Only a thread that waits for another thread's initialisation of a function-local
// static waits here, and it checks again after every wake-up: waking after a short
// sleep, as POSIX allows, is enough, and no broadcast needs to reach anyone.
int pthread_cond_wait(pthread_cond_t*, pthread_mutex_t* mutex) {
    pthread_mutex_unlock(mutex);
    Sleep(1);
    return pthread_mutex_lock(mutex);
}

int pthread_cond_broadcast(pthread_cond_t*) {
    return 0;
}

} // extern "C"
