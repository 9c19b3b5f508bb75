#include "LaunchText.h"

#include "StrMan.h"

std::wstring BuildAccessParameters(const TPath& dataBasePath, bool runTime, bool exclusive) {
    std::wstring text = L'"' + dataBasePath.Units() + L'"';
    if (runTime) text += L" /runtime";
    if (exclusive) text += L" /excl";
    return text;
}

bool IsSafeDatabasePath(const TPath& dataBasePath) {
    return dataBasePath.Units().find(L'"') == std::wstring::npos;
}

bool IsDatabaseExtension(const TPath& path) {
    return StringManager->TrimUpper(path.Extension()) == L".MDB";
}

std::string WrongExtensionMessage(const std::string& rule, const TPath& path, bool rightToLeft) {
    const std::string name = DisplayText(path.FileName());
    if (!rightToLeft) return rule + "\r\r" + name;
    return rule + "\r\r\xe2\x80\xaa" + name + "\xe2\x80\xac";
}

std::string DialogFilter(std::initializer_list<TFilterEntry> entries) {
    std::string filter;
    for (const TFilterEntry& entry : entries) {
        if (!filter.empty()) filter += '|';
        filter += entry.name + '|' + entry.pattern;
    }
    return filter;
}

TPath DatabaseBrowseFolder(const TPath& dataBaseText,
                           const std::function<bool(const TPath&)>& directoryExists,
                           const std::function<TPath()>& personalFolder) {
    if (dataBaseText.Empty()) return personalFolder();
    // The folder test is false for empty text, so a bare file name falls through.
    TPath folder = dataBaseText.Folder();
    if (!folder.Empty() && directoryExists(folder)) return folder;
    return personalFolder();
}
