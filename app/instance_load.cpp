#include "instance_load.h"

HANDLE InstanceMutex = nullptr;

bool InstanceLoadInitialize() {
    // No namespace prefix: the name lives in this logon session only. Only the name
    // counts; the mutex is never waited on or released. A failed creation (the name
    // taken by another kind of object) lets the program run unguarded.
    InstanceMutex = CreateMutexA(nullptr, TRUE, "VESSARIN");
    return GetLastError() != ERROR_ALREADY_EXISTS;
}

void InstanceLoadFinalize() {
    if (InstanceMutex) {
        CloseHandle(InstanceMutex);
        InstanceMutex = nullptr;
    }
}
