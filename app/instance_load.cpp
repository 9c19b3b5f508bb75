#include "instance_load.h"

UniqueHandle InstanceMutex;

bool InstanceLoadInitialize() {
    // No namespace prefix: the name lives in this logon session only. Only the name
    // counts; the mutex is never waited on or released. A failed creation (the name
    // taken by another kind of object) lets the program run unguarded.
    HANDLE mutex = CreateMutexA(nullptr, TRUE, "VESSARIN");
    const bool taken = GetLastError() == ERROR_ALREADY_EXISTS;
    InstanceMutex.reset(mutex);
    return !taken;
}

void InstanceLoadFinalize() {
    InstanceMutex.reset();
}
