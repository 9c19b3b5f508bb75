// Ids of the program's own texts in the string tables: one table per language in
// resources/lang/, each holding every one of these. Plain macros, because the resource
// compiler reads this file too.
#pragma once

// The window's captions, names for screen readers and hints.
#define IDS_ACCESS_PATH_LABEL 100
#define IDS_DATABASE_PATH_LABEL 101
#define IDS_BROWSE_ACCESS 102
#define IDS_BROWSE_DATABASE 103
#define IDS_VERSION_PLACEHOLDER 104
#define IDS_CLOSE 105
#define IDS_OPEN_DATABASE 106
#define IDS_OPEN_DATABASE_HINT 107
#define IDS_RUN_TIME 108
#define IDS_RUN_TIME_HINT 109
#define IDS_EXCLUSIVE 110
#define IDS_EXCLUSIVE_HINT 111
#define IDS_RUN_ACCESS 112
#define IDS_RUN_ACCESS_HINT 113

// The words of the file line and of the version line.
#define IDS_NO_FILE 114
#define IDS_SIZE 115
#define IDS_BYTES 116
#define IDS_KILOBYTES 117
#define IDS_VERSION 118

// The names of the browse dialogs' filters.
#define IDS_FILTER_PROGRAM 119
#define IDS_FILTER_DATABASE 120
#define IDS_FILTER_ALL_FILES 121

// Message boxes.
#define IDS_CANNOT_RUN_ACCESS 122
#define IDS_ERROR 123
#define IDS_ONLY_MDB_FILES 124
#define IDS_WRONG_EXTENSION 125

// The window font as each language's own dialogs have it: its faces, separated by ";",
// of which the first installed one is taken, and the heights in pixels at 96 pixels per
// inch of the window font and of the small gray one.
#define IDS_FONT_FACES 126
#define IDS_FONT_HEIGHT 127
#define IDS_SMALL_FONT_HEIGHT 128

// The file line while the file system takes longer than a moment to answer.
#define IDS_FILE_WAITING 129
