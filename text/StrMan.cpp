#include "StrMan.h"

unsigned char UpperCaseTable[256];
std::unique_ptr<TStringManager> StringManager;

namespace {

// Entry c is true when byte c starts a double-byte character.
bool LeadByteTable[256];

} // namespace

void BuildUpperCaseTable(TUpperCaseConverter convert, const TCodePage& codePage) {
    char block[256];
    for (int c = 0; c < 256; ++c)
        block[c] = static_cast<char>(c);
    // Byte 0 is converted as an ordinary entry: the length is passed, not a terminator.
    // Under UTF-8 a lone byte from 128 up is no character: the converter would take
    // it as an invalid sequence, so only ASCII goes through it.
    convert(block, codePage.utf8 ? 128 : 256);
    for (int c = 0; c < 256; ++c)
        UpperCaseTable[c] = static_cast<unsigned char>(block[c]);
}

std::size_t LastDelimiter(std::string_view delimiters, std::string_view text) {
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (LeadByteTable[c]) {
            i += 2; // the second byte may be any value, '\' included
            continue;
        }
        if (delimiters.find(text[i]) != std::string_view::npos) found = i;
        ++i;
    }
    return found;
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

void StrManInitialize(TUpperCaseConverter convert, const TCodePage& codePage) {
    BuildUpperCaseTable(convert, codePage);
    for (int c = 0; c < 256; ++c)
        LeadByteTable[c] = !codePage.utf8 && codePage.isLeadByte &&
                           codePage.isLeadByte(static_cast<unsigned char>(c));
    StringManager = std::make_unique<TStringManager>();
}

void StrManFinalize() {
    StringManager.reset();
    for (bool& lead : LeadByteTable)
        lead = false;
}
