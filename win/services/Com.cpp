#include "Com.h"

#include <objbase.h>

#include "Dynamic.h"

namespace {
bool joined = false;
}

void EnsureApartment() {
    if (joined) return;
    using InitializeFn = HRESULT(WINAPI*)(void*, DWORD);
    auto initialize = ProcAddress<InitializeFn>("ole32.dll", "CoInitializeEx");
    // S_FALSE (already joined on this thread) must be balanced as well.
    joined = initialize &&
             SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
}

void LeaveApartment() {
    if (!joined) return;
    joined = false;
    if (auto uninitialize = ProcAddress<void(WINAPI*)()>("ole32.dll", "CoUninitialize"))
        uninitialize();
}
