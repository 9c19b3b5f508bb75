#include "Path.h"

#include "Unicode.h"

namespace {

// Windows takes a slash for a backslash in every path.
const wchar_t kSeparators[] = L"\\/:";
const wchar_t kDotOrSeparators[] = L".\\/:";

} // namespace

size_t TPath::NameStart() const {
    const size_t last = units_.find_last_of(kSeparators);
    return last == std::wstring::npos ? 0 : last + 1;
}

std::wstring TPath::Extension() const {
    const size_t dot = units_.find_last_of(kDotOrSeparators);
    if (dot == std::wstring::npos || units_[dot] != L'.') return std::wstring();
    return units_.substr(dot);
}

std::string DisplayText(const TPath& path) {
    return Utf8(path.Units());
}
