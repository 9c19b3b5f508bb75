// The string tables as translators write them: every language holds exactly the
// texts that English has, with the same placeholders, its own shortcuts, and nothing
// that would break the program's use of a text.
#include "StringTables.h"

#include <gtest/gtest.h>

#include <cctype>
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

TEST(LanguageTables, EnglishAndSevenTranslationsEachWithALanguageOfItsOwn) {
    const auto tables = LanguageTables();
    std::set<std::string> files, languages;
    for (const auto& table : tables) {
        files.insert(table.file);
        EXPECT_FALSE(table.language.empty()) << table.file << " names no language";
        // A table of no language would be taken before the user's own.
        EXPECT_NE(table.language.rfind("LANG_NEUTRAL", 0), 0u) << table.file;
        EXPECT_TRUE(languages.insert(table.language).second)
            << table.file << ": " << table.language;
    }
    EXPECT_EQ(files, (std::set<std::string>{"de.rc", "en-US.rc", "es.rc", "fr.rc", "it.rc", "nl.rc",
                                            "pl.rc", "pt-BR.rc"}));
    EXPECT_EQ(EnglishTable().language, "LANG_ENGLISH, SUBLANG_ENGLISH_US");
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

TEST(LanguageTables, EachLanguageHasItsOwnShortcutsOnTheControlsEnglishHasThemOn) {
    // Only the label of the Access box and "Run &Access" may share a letter: the label
    // comes first and takes it, as in English.
    const std::set<std::string> mayShare{"IDS_ACCESS_PATH_LABEL", "IDS_RUN_ACCESS"};
    const auto& english = EnglishTable();
    for (const auto& table : LanguageTables()) {
        SCOPED_TRACE(table.file);
        std::map<char, std::string> taken;
        for (const auto& [name, text] : table.texts) {
            int count = 0, englishCount = 0;
            const char letter = ShortcutOf(text, &count);
            ShortcutOf(english.texts.at(name), &englishCount);
            EXPECT_EQ(count, englishCount) << name << ": " << text;
            if (!letter) continue;
            // The keyboard sends these letters the same on every layout.
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(letter))) << name << ": " << text;
            const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
            auto [other, fresh] = taken.emplace(key, name);
            if (!fresh) {
                EXPECT_TRUE(mayShare.count(name) && mayShare.count(other->second))
                    << name << " and " << other->second << " share " << key;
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
