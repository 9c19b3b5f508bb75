// Text-only decisions of launching and of choosing files: the parameter text
// handed to Microsoft Access, the parts of a path, the test of a dropped file's
// extension, its refusal message and the starting folder of the database browse.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

// The quoted database path, then " /runtime" and " /excl" as ticked; nothing
// else, no escaping inside the path. Only a path that passes IsSafeDatabasePath
// may be handed to the shell.
std::string BuildAccessParameters(const std::string& dataBasePath, bool runTime, bool exclusive);

// False when the path holds a double quote: it would close the quoted path early
// and could add switches or arguments of its own. A Windows file name cannot hold
// one, so a path that names an existing file always passes.
bool IsSafeDatabasePath(const std::string& dataBasePath);

// The path up to and including its last '\' or ':'; empty text when it has neither.
std::string FolderPart(const std::string& path);
// The path after its last '\' or ':'; the whole path when it has neither.
std::string FileNamePart(const std::string& path);

// The path from its last '.' that comes after its last '\' or ':', the dot
// included; empty text when there is no such dot.
std::string DroppedExtension(const std::string& path);

// True when the extension, trimmed and upper-cased by the user's locale
// (StringManager must exist), is exactly ".MDB".
bool IsDatabaseExtension(const std::string& path);

// Text of the box that refuses a dropped file of another kind: the rule ("Only
// Microsoft Access(.MDB) files allowed."), two carriage returns (no line feed) and
// the file's name without its folder.
std::string WrongExtensionMessage(const std::string& rule, const std::string& path);

// Starting folder of the database browse: the personal folder for an empty
// database text; else the text's folder part when that names an existing folder;
// else the personal folder.
std::string DatabaseBrowseFolder(const std::string& dataBaseText,
                                 const std::function<bool(const std::string&)>& directoryExists,
                                 const std::function<std::string()>& personalFolder);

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
