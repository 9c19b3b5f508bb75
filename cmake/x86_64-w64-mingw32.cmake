# The same sources for 64-bit Windows: what the tests run where the machine cannot
# execute 32-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUILLORA_MINGW x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
