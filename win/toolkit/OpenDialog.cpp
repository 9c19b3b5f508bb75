#include "OpenDialog.h"

#include <commdlg.h>

#include "Com.h"
#include "Dynamic.h"
#include "Text.h"

bool TOpenDialog::Execute() {
    // The filter's names are the program's texts, in every language whatever the code
    // page; its "|" separators become the zeros the dialog expects.
    std::wstring filter = Utf16(Filter);
    for (wchar_t& c : filter)
        if (c == L'|') c = L'\0';
    filter.append(2, L'\0');

    // A long path is not cut: the buffer holds the longest name the dialog returns.
    std::wstring name = FileName.Units();
    name.resize(name.size() < 32768 ? 32768 : name.size() + 1, L'\0');

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner_;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(FilterIndex);
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrInitialDir = InitialDir.Empty() ? nullptr : InitialDir.c_str();
    ofn.Flags = OFN_EXPLORER;
    if (Options & ofHideReadOnly) ofn.Flags |= OFN_HIDEREADONLY;
    if (Options & ofEnableSizing) ofn.Flags |= OFN_ENABLESIZING;
    if (Options & ofDontAddToRecent) ofn.Flags |= OFN_DONTADDTORECENT;

    // comdlg32 is loaded when a dialog is first wanted, not at start-up.
    using GetOpenFileNameFn = BOOL(WINAPI*)(OPENFILENAMEW*);
    static const auto getOpenFileName =
        ProcAddress<GetOpenFileNameFn>("comdlg32.dll", "GetOpenFileNameW");
    if (!getOpenFileName) return false;
    EnsureApartment();
    if (!getOpenFileName(&ofn)) return false;
    FileName = TPath(name.c_str());
    FilterIndex = static_cast<int>(ofn.nFilterIndex);
    return true;
}
