#include "StrMan.h"

unsigned char UpperCaseTable[256];
std::unique_ptr<TStringManager> StringManager;

void BuildUpperCaseTable(TUpperCaseConverter convert) {
    char block[256];
    for (int c = 0; c < 256; ++c)
        block[c] = static_cast<char>(c);
    // Byte 0 is converted as an ordinary entry: the length is passed, not a terminator.
    convert(block, 256);
    for (int c = 0; c < 256; ++c)
        UpperCaseTable[c] = static_cast<unsigned char>(block[c]);
}

static bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string TStringManager::TrimString(std::string_view text, bool upperCase) const {
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && IsBlank(text[last - 1]))
        --last;
    std::string result(text.substr(first, last - first));
    if (upperCase)
        for (char& c : result)
            c = static_cast<char>(UpperCaseTable[static_cast<unsigned char>(c)]);
    return result;
}

void StrManInitialize(TUpperCaseConverter convert) {
    BuildUpperCaseTable(convert);
    StringManager = std::make_unique<TStringManager>();
}

void StrManFinalize() {
    StringManager.reset();
}
