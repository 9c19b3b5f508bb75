# Shared by the MinGW-w64 toolchain files; QUILLORA_MINGW is the target triplet.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${QUILLORA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLORA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLORA_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${QUILLORA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Tests run under Wine through our wrappers: scripts/wine picks the loader the machine
# can run, scripts/wine-test runs again a program that Wine's exit failed after it had
# reported that its tests passed.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-test)
