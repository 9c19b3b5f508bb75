# Writes OUT with the build's date and time for the version resource; the file is
# rewritten only when the minute changes, so an unchanged build stays up to date.
string(TIMESTAMP stamp "%Y-%m-%d %H:%M")
set(text "#define QUILLORA_LAST_COMPILED \"${stamp}\"\n")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUT}" "${text}")
endif()
