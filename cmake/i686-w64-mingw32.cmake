# The shipped program: 32-bit Windows, posix-thread MinGW-w64 compilers.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QUILLORA_MINGW i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
