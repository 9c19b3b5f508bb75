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
    static const std::regex language(R"(^\s*LANGUAGE\s+(\w+\s*,\s*\w+)\s*(//.*)?$)");
    static const std::regex run(R"(^//\s*(0x[0-9A-Fa-f]{4})\s+\(test locales?:\s*([^)]*)\)\s*$)");
    static const std::regex entry(R"re(^\s*(IDS_\w+)\s+"((?:[^"]|"")*)"\s*$)re");
    TLanguageTable table{file, "", {}, {}, {}};
    std::map<std::string, std::string> block;
    auto endBlock = [&] {
        // A table repeated for another region holds the same texts, every one of them.
        if (table.languages.size() > 1)
            EXPECT_EQ(block, table.texts) << file << ": " << table.languages.back();
        else
            table.texts = block;
        block.clear();
    };
    for (const std::string& line : Lines(ReadWholeFile(path))) {
        std::smatch m;
        if (std::regex_match(line, m, language)) {
            if (!table.languages.empty()) endBlock();
            table.languages.push_back(m[1]);
            TTestRun named;
            std::smatch r;
            const std::string comment = m[2];
            if (std::regex_match(comment, r, run)) {
                named.languageId = static_cast<unsigned>(std::stoul(r[1], nullptr, 16));
                std::istringstream locales(r[2]);
                for (std::string locale; locales >> locale;) named.locales.push_back(locale);
            }
            table.runs.push_back(named);
            if (table.language.empty()) table.language = m[1];
        } else if (std::regex_match(line, m, entry)) {
            std::string text = m[2];
            for (size_t at = text.find("\"\""); at != std::string::npos;
                 at = text.find("\"\"", at + 1))
                text.erase(at, 1);
            EXPECT_TRUE(block.emplace(m[1], text).second) << file << ": " << m[1] << " twice";
        }
    }
    endBlock();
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
    for (const char* header : {"ui/TextIds.h", "win/services/LayerTexts.h"})
        for (const std::string& line : Lines(ReadWholeFile(SourcePath(header)))) {
            std::smatch m;
            if (std::regex_match(line, m, define))
                ids[m[1]] = static_cast<unsigned>(std::stoul(m[2]));
        }
    return ids;
}

char32_t CodePointAt(const std::string& text, size_t at, size_t* length) {
    const auto byte = [&](size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned first = byte(at);
    size_t size = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    char32_t code = size == 1 ? first : first & (0x3F >> (size - 1));
    for (size_t i = 1; i < size; ++i)
        code = (code << 6) | (byte(at + i) & 0x3F);
    if (length) *length = size;
    return code;
}

char32_t ShortcutOf(const std::string& text, int* count) {
    char32_t letter = 0;
    int found = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        if (!found++) letter = CodePointAt(text, i + 1);
    }
    if (count) *count = found;
    return letter;
}
