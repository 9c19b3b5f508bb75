// Text-only decisions of launching and of choosing files: the parameter text
// handed to Microsoft Access, the parts of a path, the test of a dropped file's
// extension, its refusal message and the starting folder of the database browse.
#pragma once

#include <functional>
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

// Text of the box that refuses a dropped file of another kind: the rule, two
// carriage returns (no line feed) and the file's name without its folder.
std::string WrongExtensionMessage(const std::string& path);
// "Wrong fileextension" and the diaeresis U+00A8: 20 characters, in UTF-8.
extern const char* const WrongExtensionCaption;

// Starting folder of the database browse: the personal folder for an empty
// database text; else the text's folder part when that names an existing folder;
// else the personal folder.
std::string DatabaseBrowseFolder(const std::string& dataBaseText,
                                 const std::function<bool(const std::string&)>& directoryExists,
                                 const std::function<std::string()>& personalFolder);

// Filters of the two browse dialogs: description and pattern pairs, split by '|'.
extern const char* const AccessExeFilter;
extern const char* const DatabaseFilter;
