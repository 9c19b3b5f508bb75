// The resources carried by quillora.exe, read back from the file as Windows reads
// them: version information, the application manifest and the program icon. Both the
// program under test and the shipped 32-bit build are checked.
#include "Driver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "RawRegistry.h"
#include "Resources.h"
#include "StringTables.h"

using namespace e2e;

namespace {

struct TExe {
    const char* name;
    std::string (*path)();
};

void PrintTo(const TExe& exe, std::ostream* out) {
    *out << exe.name;
}

const TExe kExes[] = {
    {"UnderTest", QuilloraExe},
    {"Shipped32Bit", ShippedQuilloraExe},
};

class Resources : public ::testing::TestWithParam<TExe> {
  protected:
    void SetUp() override {
        path_ = GetParam().path();
        if (!FileExists(path_)) GTEST_SKIP() << path_ << " has not been built";
    }
    std::string path_;
};

// The module loaded as data only: its resources can be read, whatever its bitness.
class TDataModule {
  public:
    explicit TDataModule(const std::string& path)
        : module_(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
    ~TDataModule() {
        if (module_) FreeLibrary(module_);
    }
    TDataModule(const TDataModule&) = delete;
    TDataModule& operator=(const TDataModule&) = delete;
    HMODULE Handle() const { return module_; }

    // The resource's bytes, or nothing when it is absent.
    std::optional<std::string> Resource(LPCSTR name, LPCSTR type) const {
        HRSRC found = FindResourceA(module_, name, type);
        if (!found) return std::nullopt;
        HGLOBAL loaded = LoadResource(module_, found);
        auto* data = static_cast<const char*>(LockResource(loaded));
        if (!data) return std::nullopt;
        return std::string(data, SizeofResource(module_, found));
    }

  private:
    HMODULE module_;
};

// --- Version information ---

std::vector<char> VersionBlock(const std::string& path) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, block.data())) block.clear();
    return block;
}

std::optional<std::string> VersionString(std::vector<char>& block, const std::string& key) {
    void* value = nullptr;
    UINT length = 0;
    std::string query = "\\StringFileInfo\\040904E4\\" + key;
    if (!VerQueryValueA(block.data(), query.c_str(), &value, &length) || !value)
        return std::nullopt;
    return std::string(static_cast<const char*>(value));
}

// The keys of the children of one block of a raw version resource, in stored order.
// A block: length, value length, type (1: text), the key in UTF-16, padding to four
// bytes, the value, padding, then the children up to its length.
struct TVersionBlock {
    const BYTE* at;

    WORD Length() const { return Word(0); }
    std::string Key() const {
        std::string key;
        for (size_t i = 6; Word(i) != 0; i += 2)
            key += static_cast<char>(Word(i));
        return key;
    }
    std::vector<TVersionBlock> Children() const {
        size_t offset = Align(6 + 2 * (Key().size() + 1));
        offset = Align(offset + (Word(4) == 1 ? 2 * Word(2) : Word(2)));
        std::vector<TVersionBlock> children;
        while (offset < Length()) {
            TVersionBlock child{at + offset};
            if (child.Length() == 0) break;
            children.push_back(child);
            offset = Align(offset + child.Length());
        }
        return children;
    }
    std::optional<TVersionBlock> Child(const std::string& key) const {
        for (const auto& child : Children())
            if (child.Key() == key) return child;
        return std::nullopt;
    }

  private:
    WORD Word(size_t offset) const {
        WORD w;
        std::memcpy(&w, at + offset, sizeof w);
        return w;
    }
    static size_t Align(size_t n) { return (n + 3) & ~size_t{3}; }
};

TEST_P(Resources, VersionInformationFixedPart) {
    auto block = VersionBlock(path_);
    ASSERT_FALSE(block.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof *fixed);

    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010007u); // 1.7
    EXPECT_EQ(fixed->dwFileVersionLS, 0x000001FEu); // 0.510
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010007u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x000001FEu);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, 4u);
    EXPECT_EQ(fixed->dwFileType, 1u);
    EXPECT_EQ(fixed->dwFileSubtype, 0u);
    EXPECT_EQ(fixed->dwFileDateMS, 0u);
    EXPECT_EQ(fixed->dwFileDateLS, 0u);
}

TEST_P(Resources, VersionInformationStringTableAndTranslation) {
    auto block = VersionBlock(path_);
    ASSERT_FALSE(block.empty());
    static const struct {
        const char* key;
        const char* value;
    } strings[] = {
        {"CompanyName", "Corvenna"},  {"FileDescription", "A Microsoft Access tool."},
        {"FileVersion", "1.7.0.510"}, {"InternalName", "N/A"},
        {"OriginalFilename", "N/A"},  {"ProductName", "N/A"},
        {"ProductVersion", "1.7"},
    };
    for (const auto& s : strings)
        EXPECT_EQ(VersionString(block, s.key), s.value) << s.key;

    // The build's date and time: "YYYY-MM-DD HH:MM".
    auto stamp = VersionString(block, "LastCompiled");
    ASSERT_TRUE(stamp.has_value());
    ASSERT_EQ(stamp->size(), 16u) << *stamp;
    const std::string shape = "dddd-dd-dd dd:dd";
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd')
            EXPECT_TRUE(isdigit(static_cast<unsigned char>((*stamp)[i]))) << *stamp;
        else
            EXPECT_EQ((*stamp)[i], shape[i]) << *stamp;
    auto number = [&](size_t at) { return std::stoi(stamp->substr(at, 2)); };
    EXPECT_TRUE(number(5) >= 1 && number(5) <= 12) << *stamp;
    EXPECT_TRUE(number(8) >= 1 && number(8) <= 31) << *stamp;
    EXPECT_LE(number(11), 23) << *stamp;
    EXPECT_LE(number(14), 59) << *stamp;

    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1252);
}

TEST_P(Resources, VersionStringTableHoldsItsKeysInOrder) {
    TDataModule module(path_);
    ASSERT_NE(module.Handle(), nullptr);
    auto raw = module.Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16));
    ASSERT_TRUE(raw.has_value());
    TVersionBlock root{reinterpret_cast<const BYTE*>(raw->data())};
    ASSERT_EQ(root.Key(), "VS_VERSION_INFO");
    auto fileInfo = root.Child("StringFileInfo");
    ASSERT_TRUE(fileInfo.has_value());
    auto tables = fileInfo->Children();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].Key(), "040904E4");

    std::vector<std::string> keys;
    for (const auto& s : tables[0].Children())
        keys.push_back(s.Key());
    const std::vector<std::string> expected = {
        "CompanyName",    "FileDescription", "FileVersion",      "InternalName",
        "LegalCopyright", "LegalTrademarks", "OriginalFilename", "ProductName",
        "ProductVersion", "Comments",        "LastCompiled"};
    EXPECT_EQ(keys, expected);
}

TEST_P(Resources, ManifestAsksForCommonControls6) {
    TDataModule module(path_);
    ASSERT_NE(module.Handle(), nullptr);
    auto manifest = module.Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_TRUE(manifest.has_value()) << "no manifest resource (type 24, id 1)";
    EXPECT_EQ(manifest->size(), 919u);
    EXPECT_NE(manifest->find("manifestVersion=\"1.0\""), std::string::npos);

    size_t begin = manifest->find("<dependentAssembly>");
    size_t end = manifest->find("</dependentAssembly>");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::string dependency = manifest->substr(begin, end - begin);
    for (const char* attribute :
         {"type=\"win32\"", "name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
          "language=\"*\"", "processorArchitecture=\"*\"", "publicKeyToken=\"6595b64144ccf1df\""})
        EXPECT_NE(dependency.find(attribute), std::string::npos) << attribute;
}

// The windowsSettings element of the program's manifest; empty when there is none.
std::string WindowsSettings(const std::string& path) {
    TDataModule module(path);
    auto manifest = module.Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    EXPECT_TRUE(manifest.has_value()) << "no manifest resource (type 24, id 1)";
    if (!manifest) return {};
    size_t begin = manifest->find("<windowsSettings>");
    size_t end = manifest->find("</windowsSettings>");
    EXPECT_NE(begin, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    if (begin == std::string::npos || end == std::string::npos) return {};
    return manifest->substr(begin, end - begin);
}

// Per-monitor awareness as each Windows reads it: Windows 10 from version 1607 takes
// the first value of dpiAwareness it knows (version 2 from 1703), Windows 8.1
// "true/pm" (per screen, frames unscaled), Vista to 8 "true" in it (the system density).
TEST_P(Resources, ManifestDeclaresPerMonitorAwarenessWithTheOlderFallbacks) {
    const std::string settings = WindowsSettings(path_);
    for (const char* setting :
         {"<dpiAware "
          "xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>",
          "<dpiAwareness "
          "xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, "
          "PerMonitor</dpiAwareness>"})
        EXPECT_NE(settings.find(setting), std::string::npos) << setting;
}

// The program passes no text through the process code page, so it asks for none: it
// runs alike on every Windows, those that would grant the UTF-8 code page and those that
// would ignore it.
TEST_P(Resources, ManifestLeavesTheCodePageToTheSystem) {
    const std::string settings = WindowsSettings(path_);
    EXPECT_FALSE(settings.empty());
    EXPECT_EQ(settings.find("activeCodePage"), std::string::npos) << settings;
}

// MAINICON: a group of three images, each a colour bitmap with a 1-bit mask.
TEST_P(Resources, MainIconHasItsThreeImages) {
    TDataModule module(path_);
    ASSERT_NE(module.Handle(), nullptr);
    auto group = module.Resource("MAINICON", MAKEINTRESOURCEA(14));
    if (!group) GTEST_SKIP() << "MAINICON is not in " << path_ << " yet";

#pragma pack(push, 2)
    struct TGroupHeader {
        WORD reserved, type, count;
    };
    struct TGroupEntry {
        BYTE width, height, colours, reserved;
        WORD planes, bitCount;
        DWORD bytes;
        WORD id;
    };
#pragma pack(pop)
    ASSERT_GE(group->size(), sizeof(TGroupHeader));
    TGroupHeader header;
    std::memcpy(&header, group->data(), sizeof header);
    EXPECT_EQ(header.type, 1);
    ASSERT_EQ(header.count, 3);
    ASSERT_EQ(group->size(), sizeof header + 3 * sizeof(TGroupEntry));

    static const struct { int size, bitCount; } images[] = {{32, 4}, {48, 8}, {16, 4}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("image " + std::to_string(i + 1));
        TGroupEntry entry;
        std::memcpy(&entry, group->data() + sizeof header + i * sizeof entry, sizeof entry);
        EXPECT_EQ(entry.width, images[i].size);
        EXPECT_EQ(entry.height, images[i].size);
        EXPECT_EQ(entry.bitCount, images[i].bitCount);

        auto image = module.Resource(MAKEINTRESOURCEA(entry.id), MAKEINTRESOURCEA(3));
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->size(), entry.bytes);
        ASSERT_GE(image->size(), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER bitmap;
        std::memcpy(&bitmap, image->data(), sizeof bitmap);
        EXPECT_EQ(bitmap.biWidth, images[i].size);
        EXPECT_EQ(bitmap.biHeight, 2 * images[i].size); // colour image, then mask
        EXPECT_EQ(bitmap.biBitCount, images[i].bitCount);
        // Header, full palette, colour rows and 1-bit mask rows, each row a whole
        // number of 32-bit words: nothing more, nothing less.
        size_t side = static_cast<size_t>(images[i].size);
        size_t colourRow = (side * static_cast<size_t>(images[i].bitCount) + 31) / 32 * 4;
        size_t maskRow = (side + 31) / 32 * 4;
        size_t expected = sizeof bitmap + (size_t{1} << images[i].bitCount) * 4 + side * colourRow +
                          side * maskRow;
        EXPECT_EQ(image->size(), expected);
    }
}

std::string ExeName(const ::testing::TestParamInfo<TExe>& exe) {
    return exe.param.name;
}

INSTANTIATE_TEST_SUITE_P(Exe, Resources, ::testing::ValuesIn(kExes), ExeName);

} // namespace

// --- String tables ---

BOOL CALLBACK CollectBlock(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR blocks) {
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<unsigned>*>(blocks)->push_back(
            static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR languages) {
    reinterpret_cast<std::set<LANGID>*>(languages)->insert(language);
    return TRUE;
}

TEST_P(Resources, StringTablesHoldEachLanguagesTextsAsWrittenAndNoOther) {
    TDataModule exe(path_);
    ASSERT_NE(exe.Handle(), nullptr);
    std::vector<unsigned> blocks;
    EnumResourceNamesW(exe.Handle(), reinterpret_cast<LPCWSTR>(RT_STRING), CollectBlock,
                       reinterpret_cast<LONG_PTR>(&blocks));
    std::set<LANGID> languages;
    for (unsigned block : blocks)
        EnumResourceLanguagesW(exe.Handle(), reinterpret_cast<LPCWSTR>(RT_STRING),
                               MAKEINTRESOURCEW(block), CollectLanguage,
                               reinterpret_cast<LONG_PTR>(&languages));

    // Every string each language holds, by id, in UTF-8.
    std::set<unsigned> known;
    for (const auto& [name, id] : TextIdNumbers())
        known.insert(id);
    std::map<LANGID, std::map<unsigned, std::string>> compiled;
    for (LANGID language : languages) {
        SCOPED_TRACE(language);
        EXPECT_NE(PRIMARYLANGID(language), LANG_NEUTRAL) << "it would hide the user's language";
        for (unsigned block : blocks)
            for (unsigned id = (block - 1) * 16; id < block * 16; ++id) {
                std::wstring text = TableString(exe.Handle(), id, language);
                if (text.empty()) continue;
                EXPECT_EQ(known.count(id), 1u) << "a string of no id: " << id;
                compiled[language][id] = Utf8Of(text);
            }
    }

    // Each table written is one language of the program, text for text.
    const auto tables = LanguageTables();
    size_t written = 0;
    for (const auto& table : tables)
        written += table.languages.size();
    EXPECT_EQ(compiled.size(), written);
    const auto ids = TextIdNumbers();
    for (const auto& table : tables) {
        SCOPED_TRACE(table.file);
        std::map<unsigned, std::string> texts;
        for (const auto& [name, text] : table.texts)
            texts[ids.at(name)] = text;
        size_t matches = 0;
        for (const auto& [language, compiledTexts] : compiled)
            matches += compiledTexts == texts;
        // Once for each language the file names.
        EXPECT_EQ(matches, table.languages.size());
    }
    EXPECT_EQ(compiled.count(kFallbackLanguage), 1u) << "English is the fallback";
}
