#include "LaunchText.h"

#include "StrMan.h"

std::string BuildAccessParameters(const std::string& dataBasePath, bool runTime, bool exclusive) {
    std::string text = '"' + dataBasePath + '"';
    if (runTime) text += " /runtime";
    if (exclusive) text += " /excl";
    return text;
}

bool IsSafeDatabasePath(const std::string& dataBasePath) {
    return dataBasePath.find('"') == std::string::npos;
}

// Index just past the last '\' or ':', or 0 when the path has neither. Scanned by
// characters: in a double-byte code page a '\' byte may be the second half of one.
static size_t NameStart(const std::string& path) {
    const size_t last = LastDelimiter("\\:", path);
    return last == std::string::npos ? 0 : last + 1;
}

std::string FolderPart(const std::string& path) {
    return path.substr(0, NameStart(path));
}

std::string FileNamePart(const std::string& path) {
    return path.substr(NameStart(path));
}

std::string DroppedExtension(const std::string& path) {
    const size_t dot = LastDelimiter(".\\:", path);
    if (dot == std::string::npos || path[dot] != '.') return std::string();
    return path.substr(dot);
}

bool IsDatabaseExtension(const std::string& path) {
    return StringManager->TrimUpper(DroppedExtension(path)) == ".MDB";
}

std::string WrongExtensionMessage(const std::string& rule, const std::string& path) {
    return rule + "\r\r" + FileNamePart(path);
}

std::string DialogFilter(std::initializer_list<TFilterEntry> entries) {
    std::string filter;
    for (const TFilterEntry& entry : entries) {
        if (!filter.empty()) filter += '|';
        filter += entry.name + '|' + entry.pattern;
    }
    return filter;
}

std::string DatabaseBrowseFolder(const std::string& dataBaseText,
                                 const std::function<bool(const std::string&)>& directoryExists,
                                 const std::function<std::string()>& personalFolder) {
    if (dataBaseText.empty()) return personalFolder();
    // The folder test is false for empty text, so a bare file name falls through.
    std::string folder = FolderPart(dataBaseText);
    if (!folder.empty() && directoryExists(folder)) return folder;
    return personalFolder();
}
