#include "Text.h"

#include <windows.h>

void CharUpperBlock(char* block, unsigned length) {
    CharUpperBuffA(block, length);
}

static bool IsLeadByte(unsigned char byte) {
    return IsDBCSLeadByte(byte) != FALSE;
}

TCodePage ProcessCodePage() {
    return TCodePage{GetACP() == CP_UTF8, IsLeadByte};
}
