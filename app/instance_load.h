// instance_load: one copy of the program per logon session.
#pragma once

#include <windows.h>

// Handle of the named mutex; null before the guard runs or when creating it failed.
extern HANDLE InstanceMutex;

// The guard: false when another copy in this logon session holds the name, and the
// program must give way.
bool InstanceLoadInitialize();
void InstanceLoadFinalize();
