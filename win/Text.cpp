#include "Text.h"

#include <windows.h>

void CharUpperBlock(char* block, unsigned length) {
    CharUpperBuffA(block, length);
}
