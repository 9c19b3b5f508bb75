#include "mainUnit.h"

#include <shellapi.h>

#include "Application.h"
#include "Com.h"
#include "ControlIds.h"
#include "FileInfo.h"
#include "LaunchText.h"
#include "LayoutTable.h"
#include "Locate.h"
#include "MRUUnit.h"
#include "Pictures.h"
#include "Registry.h"
#include "Resources.h"
#include "Settings.h"
#include "Shell.h"
#include "Text.h"
#include "TextIds.h"
#include "WindowsFacts.h"

TVessarin* Vessarin = nullptr;
std::unique_ptr<TOpenDialog> dlgOpen;

namespace {

constexpr int kDroppedWidth = 450;
constexpr UINT_PTR kPictureTimer = 1;

// The combo box as the recent list fills it.
class TComboMRUTarget : public TMRUComboBox {
  public:
    explicit TComboMRUTarget(TComboBox& box) : box_(box) {}
    void Clear() override {
        box_.ClearItems();
        box_.SetText("");
    }
    void AddItem(const std::string& text) override { box_.AddItem(text); }
    void SelectFirst() override { box_.SetItemIndex(0); }
    void SetDropDownCount(int rows) override { box_.SetDropDownCount(rows); }

  private:
    TComboBox& box_;
};

// The window's controls as the settings store reads and writes them.
class TWindowSettings : public TSettingsControls {
  public:
    explicit TWindowSettings(TVessarin& form) : form_(form) {}
    std::string AccessPathText() override { return form_.txtAccessPath.Text(); }
    void SetAccessPathText(const std::string& text) override { form_.txtAccessPath.SetText(text); }
    std::string DataBaseText() override { return form_.cboDataBasePath.Text(); }
    void SetDataBaseText(const std::string& text) override { form_.cboDataBasePath.SetText(text); }
    bool RunAsRunTimeChecked() override { return form_.chkRunAsRunTime.Checked(); }
    void SetRunAsRunTimeChecked(bool checked) override {
        form_.chkRunAsRunTime.SetChecked(checked);
    }
    bool ExclusiveChecked() override { return form_.chkExclusive.Checked(); }
    void SetExclusiveChecked(bool checked) override { form_.chkExclusive.SetChecked(checked); }
    void GetAccessExePath(std::string& result) override { form_.GetAccessExePath(result); }

  private:
    TVessarin& form_;
};

} // namespace

void TVessarin::Create() {
    CreateFromTable(kDesign, *this, kLayout);
    cboDataBasePath.SetDropDownCount(kComboDropDownCount);
    try {
        FormCreate();
    } catch (...) {
        // The rest of FormCreate is skipped; the window is still shown.
        HandleCurrentException();
    }
    Show();
    // Decoding the side picture loads the system's picture support; a timer message
    // comes once the queue is empty, so the window takes input before that.
    SetTimer(Handle(), kPictureTimer, USER_TIMER_MINIMUM, nullptr);
}

void TVessarin::Arranged() {
    // The recent-databases box's rows grow with the font, and its list with the rest of
    // the window once start-up has widened it.
    cboDataBasePath.SetItemHeight(Scale(kComboItemHeight));
    if (listWidened_) SetDroppedWidth();
}

void TVessarin::SetDroppedWidth() {
    cboDataBasePath.SetDroppedWidth(Scale(kDroppedWidth));
    listWidened_ = true;
}

LRESULT TVessarin::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_TIMER:
        if (wParam == kPictureTimer) {
            KillTimer(Handle(), kPictureTimer);
            Image1.SetPicture(LoadJpegResource("SIDEPICTURE"));
            RECT r = Image1.Bounds().Rect();
            InvalidateRect(Handle(), &r, FALSE);
        }
        return 0;
    case WM_DROPFILES: WMDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    default: return TTableForm::WndProc(msg, wParam, lParam);
    }
}

// ---- start-up, enabling rule and closing ----

void TVessarin::FormCreate() {
    LoadSettings();
    TComboMRUTarget box(cboDataBasePath);
    LoadMRUList(RegistryStore(), box, TRootKey::CurrentUser, kRecentKey);
    SetDroppedWidth();
    ApplyEnablingRule();
    ShowFileInfo();
    lblVersion.SetCaption(GetVersionText(TApplication::ExeName()));
    shell::AcceptDroppedFiles(Handle());
}

void TVessarin::ApplyEnablingRule() {
    cmdRun.SetEnabled(!txtAccessPath.Text().empty() && !cboDataBasePath.Text().empty());
}

void TVessarin::txtAccessPathChange() {
    ApplyEnablingRule();
}

void TVessarin::cboDataBasePathChange() {
    ApplyEnablingRule();
    ShowFileInfo();
}

void TVessarin::chkRunAsRunTimeClick() {}

void TVessarin::cmdCloseClick() {
    Close();
}

void TVessarin::FormClose(TCloseAction& action) {
    dlgOpen.reset();
    action = caFree;
}

// ---- settings and look-ups ----

void TVessarin::LoadSettings() {
    TWindowSettings controls(*this);
    ::LoadSettings(RegistryStore(), controls);
}

void TVessarin::SaveSettings() {
    TWindowSettings controls(*this);
    ::SaveSettings(RegistryStore(), controls);
}

void TVessarin::GetAccessExePath(std::string& result) {
    ::GetAccessExePath(WindowsLocateEnv(), result);
}

void TVessarin::GetProgramFilesFolder(std::string& result) {
    ::GetProgramFilesFolder(WindowsLocateEnv(), result);
}

void TVessarin::GetPersonalFolder(std::string& result) {
    ::GetPersonalFolder(WindowsLocateEnv(), result);
}

// ---- captions ----

void TVessarin::ShowFileInfo() {
    lblFileDateTime.SetCaption(FileSummary(cboDataBasePath.Text()));
}

std::string TVessarin::GetFileSizeText(const std::string& path) {
    return ::GetFileSizeText(path);
}

std::string TVessarin::GetVersionText(const std::string& path) {
    return ::GetVersionText(path);
}

// ---- starting Microsoft Access ----

void TVessarin::RunAccess(const std::string& parameters) {
    std::string access = txtAccessPath.Text();
    EnsureApartment();
    auto result = reinterpret_cast<INT_PTR>(
        shell::Execute(Handle(), "open", access.c_str(), parameters.c_str(), nullptr, SW_SHOW));
    if (result > 32) {
        SaveSettings();
        Close();
    } else {
        MessageBoxW(Handle(), Utf16(ResourceText(IDS_CANNOT_RUN_ACCESS)).c_str(),
                    Utf16(ResourceText(IDS_ERROR)).c_str(),
                    MB_OK | MB_ICONERROR | MessageBoxReading());
    }
}

void TVessarin::cmdRunClick() {
    if (!FileExists(txtAccessPath.Text())) return;
    std::string dataBase = cboDataBasePath.Text();
    // A double quote could end the quoted path and add switches of its own.
    if (!IsSafeDatabasePath(dataBase) || !FileExists(dataBase)) return;
    RunAccess(BuildAccessParameters(dataBase, chkRunAsRunTime.Checked(), chkExclusive.Checked()));
}

void TVessarin::cmdRunAccessClick() {
    if (!FileExists(txtAccessPath.Text())) return;
    RunAccess("");
}

// ---- choosing files ----

static TOpenDialog& SharedOpenDialog(HWND owner) {
    if (!dlgOpen) dlgOpen = std::make_unique<TOpenDialog>(owner);
    return *dlgOpen;
}

void TVessarin::cmdBrowseAfterAccessClick() {
    TOpenDialog& dialog = SharedOpenDialog(Handle());
    dialog.Filter = DialogFilter({{ResourceText(IDS_FILTER_PROGRAM), kProgramPattern},
                                  {ResourceText(IDS_FILTER_ALL_FILES), kAllFilesPattern}});
    dialog.FileName.clear();
    std::string folder;
    GetProgramFilesFolder(folder);
    dialog.InitialDir = folder;
    dialog.Options =
        TOpenDialog::ofHideReadOnly | TOpenDialog::ofEnableSizing | TOpenDialog::ofDontAddToRecent;
    if (!dialog.Execute()) return;
    txtAccessPath.SetText(dialog.FileName);
    ApplyEnablingRule();
    txtAccessPath.SetFocus();
    txtAccessPath.SelectAll();
}

void TVessarin::cmdcmdBrowseAfterDBFileClick() {
    TOpenDialog& dialog = SharedOpenDialog(Handle());
    dialog.FileName.clear();
    dialog.Filter = DialogFilter({{ResourceText(IDS_FILTER_DATABASE), kDatabasePattern},
                                  {ResourceText(IDS_FILTER_ALL_FILES), kAllFilesPattern}});
    dialog.Options =
        TOpenDialog::ofHideReadOnly | TOpenDialog::ofEnableSizing | TOpenDialog::ofDontAddToRecent;
    dialog.InitialDir = DatabaseBrowseFolder(cboDataBasePath.Text(), DirectoryExists, [this] {
        std::string folder;
        GetPersonalFolder(folder);
        return folder;
    });
    if (!dialog.Execute()) return;
    TakeDataBasePath(dialog.FileName);
}

void TVessarin::TakeDataBasePath(const std::string& path) {
    cboDataBasePath.SetText(path);
    ShowFileInfo();
    ApplyEnablingRule();
    cboDataBasePath.SetFocus();
    cboDataBasePath.SelectAll();
}

void TVessarin::WMDropFiles(HDROP drop) {
    // The drop is released on every path, after a message box has been closed.
    UniqueHDROP guard(drop);

    // The first file only, read whole: a cut path would name another file.
    UINT length = shell::DragQueryFile(drop, 0, nullptr, 0);
    std::string path(length + 1, '\0');
    path.resize(shell::DragQueryFile(drop, 0, path.data(), length + 1));

    if (!IsDatabaseExtension(path)) {
        // The message is the program's text; the dropped path, the code page's.
        const std::string message =
            WrongExtensionMessage(ResourceText(IDS_ONLY_MDB_FILES), Utf8FromCodePage(path));
        MessageBoxW(Handle(), Utf16(message).c_str(),
                    Utf16(ResourceText(IDS_WRONG_EXTENSION)).c_str(),
                    MB_OK | MB_ICONINFORMATION | MessageBoxReading());
        return;
    }
    int match = -1;
    for (int i = 0, n = cboDataBasePath.ItemCount(); i < n && match < 0; ++i)
        if (lstrcmpiA(cboDataBasePath.Item(i).c_str(), path.c_str()) == 0) match = i;
    cboDataBasePath.SetItemIndex(match);
    TakeDataBasePath(path);
}
