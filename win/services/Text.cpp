#include "Text.h"

#include <windows.h>

void CharUpperBlock(wchar_t* block, unsigned length) {
    CharUpperBuffW(block, length);
}
