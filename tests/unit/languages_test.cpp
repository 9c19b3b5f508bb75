// The string tables as translators write them: every language holds exactly the
// texts that English has, with the same placeholders, its own shortcuts, and nothing
// that would break the program's use of a text.
#include "StringTables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>

#include "Store.h"

namespace {

// The placeholders of a pattern in their order: "%s", "%d".
std::string Placeholders(const std::string& text) {
    std::string found;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && (text[i + 1] == 's' || text[i + 1] == 'd'))
            found += text.substr(i++, 2);
    return found;
}

TEST(LanguageTables, EnglishAndItsTranslationsEachWithLanguagesOfTheirOwn) {
    const auto tables = LanguageTables();
    std::set<std::string> files, languages;
    for (const auto& table : tables) {
        files.insert(table.file);
        EXPECT_FALSE(table.languages.empty()) << table.file << " names no language";
        for (const std::string& language : table.languages) {
            // A table of no language would be taken before the user's own.
            EXPECT_NE(language.rfind("LANG_NEUTRAL", 0), 0u) << table.file;
            EXPECT_TRUE(languages.insert(language).second) << table.file << ": " << language;
        }
    }
    // Every language that Microsoft Access ships in, English first.
    for (const char* file :
         {"ar.rc",    "bg.rc", "cs.rc", "da.rc", "de.rc",      "el.rc", "en-US.rc", "es.rc",
          "et.rc",    "fi.rc", "fr.rc", "he.rc", "hi.rc",      "hr.rc", "hu.rc",    "id.rc",
          "it.rc",    "ja.rc", "kk.rc", "ko.rc", "lt.rc",      "lv.rc", "ms.rc",    "nb.rc",
          "nl.rc",    "pl.rc", "pt-BR.rc", "pt-PT.rc", "ro.rc", "ru.rc", "sk.rc",   "sl.rc",
          "sr-Latn.rc", "sv.rc", "th.rc", "tr.rc",  "uk.rc",    "vi.rc", "zh-CN.rc", "zh-TW.rc"})
        EXPECT_EQ(files.count(file), 1u) << "no table: " << file;
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(tables.front().file, "en-US.rc");
    EXPECT_EQ(EnglishTable().language, "LANG_ENGLISH, SUBLANG_ENGLISH_US");
}

// The window is tested in every language under the locales that its table names; a
// table that names none would go untested, and a locale named twice could not tell
// which table Windows should pick.
TEST(LanguageTables, EachTableNamesTheLocalesItsWindowIsTestedUnder) {
    static const std::regex localeName(R"(^[a-z]{2,3}_[A-Z]{2}(@[a-z]+)?$)");
    std::set<unsigned> ids;
    std::set<std::string> locales;
    for (const auto& table : LanguageTables()) {
        SCOPED_TRACE(table.file);
        ASSERT_EQ(table.runs.size(), table.languages.size());
        bool named = false;
        for (const TTestRun& run : table.runs) {
            if (!run.languageId) continue;
            named = true;
            EXPECT_TRUE(ids.insert(run.languageId).second) << std::hex << run.languageId;
            EXPECT_FALSE(run.locales.empty()) << std::hex << run.languageId;
            for (const std::string& locale : run.locales) {
                EXPECT_TRUE(std::regex_match(locale, localeName)) << locale;
                EXPECT_TRUE(locales.insert(locale).second) << locale << " named twice";
            }
        }
        EXPECT_TRUE(named) << "names no test locale";
    }
}

// Where two languages share Windows' primary language id, each table names its own
// sublanguages, and the window tests run each choice: a Serbian user gets Serbian and a
// Croatian one Croatian, Portugal gets its own Portuguese beside Brazil's, and Nynorsk
// users get Bokmål.
TEST(LanguageTables, LanguagesThatShareAnIdEachGetTheirOwnTable) {
    std::map<std::string, TLanguageTable> byFile;
    for (const auto& table : LanguageTables()) byFile[table.file] = table;
    const auto locales = [&](const std::string& file) {
        std::set<std::string> all;
        for (const TTestRun& run : byFile[file].runs) all.insert(run.locales.begin(), run.locales.end());
        return all;
    };
    for (const std::string& language : byFile["hr.rc"].languages)
        EXPECT_EQ(language.rfind("LANG_CROATIAN, SUBLANG_CROATIAN_", 0), 0u) << language;
    for (const std::string& language : byFile["sr-Latn.rc"].languages)
        EXPECT_EQ(language.rfind("LANG_SERBIAN, SUBLANG_SERBIAN_", 0), 0u) << language;
    EXPECT_EQ(locales("hr.rc").count("hr_HR"), 1u);
    EXPECT_EQ(locales("sr-Latn.rc").count("sr_RS@latin"), 1u);
    EXPECT_EQ(byFile["pt-PT.rc"].languages,
              std::vector<std::string>{"LANG_PORTUGUESE, SUBLANG_PORTUGUESE"});
    EXPECT_EQ(byFile["pt-BR.rc"].languages,
              std::vector<std::string>{"LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN"});
    EXPECT_EQ(locales("pt-PT.rc"), std::set<std::string>{"pt_PT"});
    EXPECT_EQ(locales("pt-BR.rc"), std::set<std::string>{"pt_BR"});
    EXPECT_EQ(byFile["nb.rc"].languages,
              std::vector<std::string>{"LANG_NORWEGIAN, SUBLANG_NEUTRAL"});
    EXPECT_EQ(locales("nb.rc"), (std::set<std::string>{"nb_NO", "nn_NO"}));
    // The window tests tell the tables apart by their texts.
    for (const auto& [one, other] : {std::pair<std::string, std::string>{"hr.rc", "sr-Latn.rc"},
                                     {"pt-PT.rc", "pt-BR.rc"}})
        EXPECT_NE(byFile[one].texts, byFile[other].texts) << one << " and " << other;
}

TEST(LanguageTables, ChineseUsersGetTheScriptOfTheirRegion) {
    std::map<std::string, std::vector<std::string>> regions;
    for (const auto& table : LanguageTables())
        if (table.file.rfind("zh-", 0) == 0) {
            regions[table.file] = table.languages;
            // Each region's window is tested under a locale of its own.
            for (size_t i = 0; i < table.runs.size(); ++i)
                EXPECT_FALSE(table.runs[i].locales.empty())
                    << table.file << ": " << table.languages[i] << " names no test locale";
        }
    EXPECT_EQ(regions["zh-CN.rc"],
              (std::vector<std::string>{"LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED",
                                        "LANG_CHINESE, SUBLANG_CHINESE_SINGAPORE"}));
    EXPECT_EQ(regions["zh-TW.rc"],
              (std::vector<std::string>{"LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL",
                                        "LANG_CHINESE, SUBLANG_CHINESE_HONGKONG",
                                        "LANG_CHINESE, SUBLANG_CHINESE_MACAU"}));
}

TEST(LanguageTables, EveryLanguageHoldsEveryEnglishTextAndNoOther) {
    const auto& english = EnglishTable();
    const auto ids = TextIdNumbers();
    ASSERT_FALSE(ids.empty());
    for (const auto& [name, number] : ids)
        EXPECT_EQ(english.texts.count(name), 1u) << "English lacks " << name;
    for (const auto& table : LanguageTables()) {
        SCOPED_TRACE(table.file);
        for (const auto& [name, text] : english.texts)
            EXPECT_EQ(table.texts.count(name), 1u) << "missing: " << name;
        for (const auto& [name, text] : table.texts) {
            EXPECT_EQ(english.texts.count(name), 1u) << "not in English: " << name;
            EXPECT_EQ(ids.count(name), 1u) << "no id: " << name;
            EXPECT_FALSE(text.empty()) << name;
            auto original = english.texts.find(name);
            if (original != english.texts.end()) {
                EXPECT_EQ(Placeholders(text), Placeholders(original->second))
                    << name << ": " << text;
            }
        }
    }
}

// A letter's capital, for the scripts of the tables; letters without case stay.
char32_t Capital(char32_t c) {
    // Basic Latin, Latin-1, Greek and Russian's Cyrillic: the capital at a fixed distance.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
        (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c == 0x3C2) return 0x3A3; // final sigma
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return U'I'; // dotless i
    if (c == 0x1A1 || c == 0x1B0) return c - 1; // Vietnamese o and u with horn
    // The other Latin and Cyrillic letters come in pairs, most with the capital first.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x218 && c <= 0x21F) ||
        (c >= 0x1E00 && c <= 0x1EFF) || (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) ||
        (c >= 0x4D0 && c <= 0x4FF))
        return c & ~char32_t{1};
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E) || (c >= 0x4C1 && c <= 0x4CE))
        return (c & 1) ? c : c - 1;
    return c;
}

// A letter that a keyboard of its language types: Latin, Greek, Cyrillic, Hebrew or
// Arabic.
bool IsKeyboardLetter(char32_t c) {
    return (c < 0x80 && std::isalnum(static_cast<int>(c))) || (c >= 0xC0 && c <= 0x24F) ||
           (c >= 0x1E00 && c <= 0x1EFF) || (c >= 0x386 && c <= 0x3FF) ||
           (c >= 0x400 && c <= 0x4FF) || (c >= 0x5D0 && c <= 0x5EA) || (c >= 0x620 && c <= 0x64A);
}

TEST(LanguageTables, EachLanguageHasItsOwnShortcutsOnTheControlsEnglishHasThemOn) {
    // Only the label of the Access box and "Run &Access" may share a letter: the label
    // comes first and takes it, as in English.
    const std::set<std::string> mayShare{"IDS_ACCESS_PATH_LABEL", "IDS_RUN_ACCESS"};
    // Languages whose letters Alt cannot type, or has no room to underline, write a
    // Latin letter in parentheses after the text, as Windows does in them; the others
    // underline a letter of the word.
    const std::set<std::string> parenthesised{"ja.rc",    "ko.rc", "zh-CN.rc",
                                              "zh-TW.rc", "th.rc", "hi.rc"};
    const auto& english = EnglishTable();
    for (const auto& table : LanguageTables()) {
        SCOPED_TRACE(table.file);
        std::map<char32_t, std::string> taken;
        for (const auto& [name, text] : table.texts) {
            int count = 0, englishCount = 0;
            const char32_t letter = ShortcutOf(text, &count);
            ShortcutOf(english.texts.at(name), &englishCount);
            EXPECT_EQ(count, englishCount) << name << ": " << text;
            if (!letter) continue;
            EXPECT_TRUE(IsKeyboardLetter(letter)) << name << ": " << text;
            const size_t at = text.find('&');
            const bool inParentheses =
                at > 0 && text[at - 1] == '(' && at + 2 < text.size() && text[at + 2] == ')';
            if (parenthesised.count(table.file)) {
                EXPECT_TRUE(inParentheses && letter < 0x80 &&
                            std::isupper(static_cast<int>(letter)))
                    << name << ": " << text;
            } else {
                EXPECT_FALSE(inParentheses) << name << ": " << text;
            }
            auto [other, fresh] = taken.emplace(Capital(letter), name);
            if (!fresh) {
                EXPECT_TRUE(mayShare.count(name) && mayShare.count(other->second))
                    << name << " and " << other->second << " share a letter";
            }
        }
    }
}

TEST(LanguageTables, FilterNamesHoldNoSeparator) {
    for (const auto& table : LanguageTables())
        for (const char* name :
             {"IDS_FILTER_PROGRAM", "IDS_FILTER_DATABASE", "IDS_FILTER_ALL_FILES"})
            EXPECT_EQ(table.texts.at(name).find('|'), std::string::npos)
                << table.file << ": " << name;
}

TEST(LanguageTables, TranslationsDifferFromEnglishWhereAPersonReadsThem) {
    const auto& english = EnglishTable();
    for (const auto& table : LanguageTables()) {
        if (table.file == english.file) continue;
        for (const char* name : {"IDS_ACCESS_PATH_LABEL", "IDS_DATABASE_PATH_LABEL", "IDS_CLOSE",
                                 "IDS_OPEN_DATABASE", "IDS_RUN_TIME", "IDS_EXCLUSIVE",
                                 "IDS_NO_FILE", "IDS_CANNOT_RUN_ACCESS", "IDS_ONLY_MDB_FILES"})
            EXPECT_NE(table.texts.at(name), english.texts.at(name)) << table.file << ": " << name;
    }
}

TEST(LanguageTables, EnglishTextsAreTheProgramsOwn) {
    const auto& english = EnglishTable().texts;
    static const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"IDS_NO_FILE", "No File"},
        {"IDS_SIZE", "Size:"},
        {"IDS_BYTES", "byte"},
        {"IDS_KILOBYTES", "kb"},
        {"IDS_VERSION", "Version %d.%d (build %d)"},
        {"IDS_FILTER_PROGRAM", "Program (*.exe)"},
        {"IDS_FILTER_DATABASE", "Microsoft Access Database (*.mdb)"},
        {"IDS_FILTER_ALL_FILES", "All Files (*.*)"},
        {"IDS_CANNOT_RUN_ACCESS", "Cannot run MS Access. Check settings."},
        {"IDS_ERROR", "Error"},
        {"IDS_ONLY_MDB_FILES", "Only Microsoft Access(.MDB) files allowed."},
        // The window font of the design: Tahoma, 11 pixels, the small one 9.
        {"IDS_FONT_FACES", "Tahoma"},
        {"IDS_FONT_HEIGHT", "11"},
        {"IDS_SMALL_FONT_HEIGHT", "9"},
        // The store's patterns, which the registry class fills in English without them.
        {"IDS_LAYER_FAILED_TO_SET_DATA", kFailedToSetDataPattern},
        {"IDS_LAYER_FAILED_TO_CREATE_KEY", kFailedToCreateKeyPattern},
        {"IDS_LAYER_INVALID_DATA_TYPE", kInvalidDataTypePattern},
    };
    for (const auto& c : cases)
        EXPECT_EQ(english.at(c.name), c.text) << c.name;
    // Twenty characters, the last the diaeresis U+00A8, two bytes in UTF-8.
    const std::string caption = english.at("IDS_WRONG_EXTENSION");
    ASSERT_EQ(caption.size(), 21u);
    EXPECT_EQ(caption.substr(0, 19), "Wrong fileextension");
    EXPECT_EQ(caption.substr(19), "\xc2\xa8");
}

} // namespace
