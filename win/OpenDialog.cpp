#include "OpenDialog.h"

#include <commdlg.h>

#include "Com.h"
#include "Dynamic.h"

bool TOpenDialog::Execute() {
    // The filter's "|" separators become the zero bytes the dialog expects.
    std::string filter = Filter;
    for (char& c : filter)
        if (c == '|') c = '\0';
    filter.append(2, '\0');

    // A long path is not cut: the buffer holds the longest name the dialog returns.
    std::string name = FileName;
    name.resize(name.size() < 32768 ? 32768 : name.size() + 1, '\0');

    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner_;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(FilterIndex);
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
    ofn.Flags = OFN_EXPLORER;
    if (Options & ofHideReadOnly) ofn.Flags |= OFN_HIDEREADONLY;
    if (Options & ofEnableSizing) ofn.Flags |= OFN_ENABLESIZING;
    if (Options & ofDontAddToRecent) ofn.Flags |= OFN_DONTADDTORECENT;

    // comdlg32 is loaded when a dialog is first wanted, not at start-up.
    using GetOpenFileNameFn = BOOL(WINAPI*)(OPENFILENAMEA*);
    static const auto getOpenFileName =
        ProcAddress<GetOpenFileNameFn>("comdlg32.dll", "GetOpenFileNameA");
    if (!getOpenFileName) return false;
    EnsureApartment();
    if (!getOpenFileName(&ofn)) return false;
    FileName = name.c_str();
    FilterIndex = static_cast<int>(ofn.nFilterIndex);
    return true;
}
