#pragma once

// Upper-cases a block of bytes in place by the user's locale (CharUpperBuffA); the
// converter that fills the upper-case table on Windows.
void CharUpperBlock(char* block, unsigned length);
