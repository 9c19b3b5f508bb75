// Text-only decisions of launching and of choosing files: the parameter text
// handed to Microsoft Access, the test of a dropped file's extension, its refusal
// message and the starting folder of the database browse.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "Path.h"

// The quoted database path, then " /runtime" and " /excl" as ticked; nothing
// else, no escaping inside the path. UTF-16, as the shell hands it to Access. Only a
// path that passes IsSafeDatabasePath may be handed to the shell.
std::wstring BuildAccessParameters(const TPath& dataBasePath, bool runTime, bool exclusive);

// False when the path holds a double quote: it would close the quoted path early
// and could add switches or arguments of its own. A Windows file name cannot hold
// one, so a path that names an existing file always passes.
bool IsSafeDatabasePath(const TPath& dataBasePath);

// True when the path's extension, trimmed and upper-cased by the user's locale
// (StringManager must exist), is exactly ".MDB".
bool IsDatabaseExtension(const TPath& path);

// Text of the box that refuses a dropped file of another kind: the rule ("Only
// Microsoft Access(.MDB) files allowed."), two carriage returns (no line feed) and
// the file's name without its folder. In a message that reads from right to left the
// name is an embedded left-to-right run (U+202A ... U+202C, which Windows 7 knows), so
// that a name beginning with a digit or a bracket ("2024 notes.txt") keeps its order.
std::string WrongExtensionMessage(const std::string& rule, const TPath& path, bool rightToLeft);

// Starting folder of the database browse: the personal folder for an empty
// database text; else the text's folder part when that names an existing folder;
// else the personal folder.
TPath DatabaseBrowseFolder(const TPath& dataBaseText,
                           const std::function<bool(const TPath&)>& directoryExists,
                           const std::function<TPath()>& personalFolder);

// One choice of a browse dialog's filter: its name in the user's language and the
// pattern of the files it shows.
struct TFilterEntry {
    std::string name;
    const char* pattern;
};
// A browse dialog's filter: each name followed by its pattern, all split by '|'.
std::string DialogFilter(std::initializer_list<TFilterEntry> entries);
// The patterns of the browse dialogs.
inline constexpr const char* kProgramPattern = "*.exe";
inline constexpr const char* kDatabasePattern = "*.mdb";
inline constexpr const char* kAllFilesPattern = "*.*";
