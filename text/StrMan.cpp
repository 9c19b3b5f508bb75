#include "StrMan.h"

std::unique_ptr<TStringManager> StringManager;

static bool IsBlank(wchar_t c) {
    return static_cast<unsigned>(c) <= 32;
}

std::wstring TrimBlanks(std::wstring_view text) {
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return std::wstring(text.substr(first, last - first));
}

std::wstring TStringManager::TrimString(std::wstring_view text, bool upperCase) const {
    std::wstring result = TrimBlanks(text);
    // The length is passed, not a terminator: a zero inside the text is converted too.
    if (upperCase && !result.empty()) upper_(result.data(), static_cast<unsigned>(result.size()));
    return result;
}

void StrManInitialize(TUpperCaseConverter convert) {
    StringManager = std::make_unique<TStringManager>(convert);
}

void StrManFinalize() {
    StringManager.reset();
}
