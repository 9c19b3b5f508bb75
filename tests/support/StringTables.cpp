#include "StringTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "TestPaths.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TLanguageTable ReadTable(const std::string& path, const std::string& file) {
    static const std::regex language(R"(^\s*LANGUAGE\s+(\w+\s*,\s*\w+)\s*$)");
    static const std::regex entry(R"re(^\s*(IDS_\w+)\s+"((?:[^"]|"")*)"\s*$)re");
    TLanguageTable table{file, "", {}};
    for (const std::string& line : Lines(ReadWholeFile(path))) {
        std::smatch m;
        if (std::regex_match(line, m, language)) {
            table.language = m[1];
        } else if (std::regex_match(line, m, entry)) {
            std::string text = m[2];
            for (size_t at = text.find("\"\""); at != std::string::npos;
                 at = text.find("\"\"", at + 1))
                text.erase(at, 1);
            EXPECT_TRUE(table.texts.emplace(m[1], text).second) << file << ": " << m[1] << " twice";
        }
    }
    return table;
}

} // namespace

std::vector<TLanguageTable> LanguageTables() {
    const std::string folder = SourcePath("ui/resources/lang");
    std::vector<std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        if (item.path().extension() == ".rc") files.push_back(item.path().filename().string());
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return (a == "en-US.rc") != (b == "en-US.rc") ? a == "en-US.rc" : a < b;
    });
    std::vector<TLanguageTable> tables;
    for (const std::string& file : files)
        tables.push_back(ReadTable((std::filesystem::path(folder) / file).string(), file));
    return tables;
}

const TLanguageTable& EnglishTable() {
    static const TLanguageTable english = LanguageTables().front();
    return english;
}

std::map<std::string, unsigned> TextIdNumbers() {
    static const std::regex define(R"(^#define\s+(IDS_\w+)\s+(\d+)\b.*$)");
    std::map<std::string, unsigned> ids;
    for (const char* header : {"ui/TextIds.h", "win/LayerTexts.h"})
        for (const std::string& line : Lines(ReadWholeFile(SourcePath(header)))) {
            std::smatch m;
            if (std::regex_match(line, m, define))
                ids[m[1]] = static_cast<unsigned>(std::stoul(m[2]));
        }
    return ids;
}

char ShortcutOf(const std::string& text, int* count) {
    char letter = 0;
    int found = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        if (!found++) letter = text[i + 1];
    }
    if (count) *count = found;
    return letter;
}
