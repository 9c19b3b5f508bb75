# Writes OUT with the build's date and time for the version resource; the file is
# rewritten only when the minute changes, so an unchanged build stays up to date.
# A release sets SOURCE_DATE_EPOCH to its commit's time, which CMake's TIMESTAMP then
# gives; it is written in UTC so that the build machine's time zone does not matter.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    string(TIMESTAMP stamp "%Y-%m-%d %H:%M" UTC)
else()
    string(TIMESTAMP stamp "%Y-%m-%d %H:%M")
endif()
set(text "#define QUILLORA_LAST_COMPILED \"${stamp}\"\n")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUT}" "${text}")
endif()
