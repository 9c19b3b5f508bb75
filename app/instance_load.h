// instance_load: one copy of the program per logon session.
#pragma once

#include <windows.h>

#include "Handles.h"

// Handle of the named mutex; empty before the guard runs or when creating it failed.
extern UniqueHandle InstanceMutex;

// The guard: false when another copy in this logon session holds the name, and the
// program must give way.
bool InstanceLoadInitialize();
void InstanceLoadFinalize();
