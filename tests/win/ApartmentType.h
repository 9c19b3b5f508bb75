// The COM apartment of the calling thread, as the tests of the program's apartment see it.
#pragma once

#include <windows.h>

// APTTYPE_STA (0) or APTTYPE_MAINSTA (3, the process's first), or -1 when the thread
// is in no apartment.
inline int ApartmentType() {
    using ApartmentTypeFn = HRESULT(WINAPI*)(int*, int*);
    static const auto apartmentType = reinterpret_cast<ApartmentTypeFn>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("ole32.dll"), "CoGetApartmentType")));
    int type = -1, qualifier = 0;
    return apartmentType && SUCCEEDED(apartmentType(&type, &qualifier)) ? type : -1;
}
