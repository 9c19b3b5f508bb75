// The program's string tables as their source files hold them: one file per language
// in ui/resources/lang, read without the resource compiler, so that the tables can be
// checked natively and compared with what the compiler made of them.
#pragma once

#include <map>
#include <string>
#include <vector>

struct TLanguageTable {
    std::string file;     // its name, such as "de.rc"
    std::string language; // what its LANGUAGE statement names: "LANG_GERMAN, SUBLANG_NEUTRAL"
    std::map<std::string, std::string> texts; // by id name, UTF-8
};

// Every language's table; English ("en-US.rc") first.
std::vector<TLanguageTable> LanguageTables();
// The English table.
const TLanguageTable& EnglishTable();

// The numbers of the text ids, by name, from the headers the tables include.
std::map<std::string, unsigned> TextIdNumbers();

// The shortcut letter that a single "&" marks in the text ("&&" is a plain "&"), or 0;
// count receives how many single "&" the text holds.
char ShortcutOf(const std::string& text, int* count = nullptr);
