#include "Fonts.h"

#include "Handles.h"
#include "Text.h"

std::vector<std::wstring> FontFaces(const std::string& list) {
    std::vector<std::wstring> faces;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        size_t first = start, last = end;
        while (first < last && list[first] == ' ')
            ++first;
        while (last > first && list[last - 1] == ' ')
            --last;
        if (first < last)
            faces.push_back(Utf16(std::string_view(list).substr(first, last - first)));
        start = end + 1;
    }
    return faces;
}

namespace {

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0; // one is enough
}

} // namespace

bool FontInstalled(const std::wstring& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    TWindowDC screen(nullptr);
    EnumFontFamiliesExW(screen.get(), &wanted, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

bool HasGlyphs(const LOGFONTW& description, const std::wstring& text) {
    if (text.empty()) return true;
    UniqueFont font(CreateFontIndirectW(&description));
    TWindowDC screen(nullptr);
    TSelected selected(screen.get(), font.get());
    std::vector<WORD> glyphs(text.size());
    if (GetGlyphIndicesW(screen.get(), text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (glyphs[i] == 0xFFFF && text[i] >= L' ') return false;
    return true;
}
