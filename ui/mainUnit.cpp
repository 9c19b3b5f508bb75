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
// The file line says that it waits once its look-up has taken this long.
constexpr UINT_PTR kLineWaitTimer = 2;
constexpr UINT kLineWaitMs = 400;
// The answer of a look-up of files (wParam: its ticket).
constexpr UINT kLookUpAnswered = WM_APP + 16;

// The combo box as the recent list fills it.
class TComboMRUTarget : public TMRUComboBox {
  public:
    explicit TComboMRUTarget(TComboBox& box) : box_(box) {}
    void Clear() override {
        box_.ClearItems();
        box_.SetText(L"");
    }
    void AddItem(const std::wstring& text) override { box_.AddItem(text); }
    void SelectFirst() override { box_.SetItemIndex(0); }
    void SetDropDownCount(int rows) override { box_.SetDropDownCount(rows); }

  private:
    TComboBox& box_;
};

// The window's controls as the settings store reads and writes them.
class TWindowSettings : public TSettingsControls {
  public:
    explicit TWindowSettings(TVessarin& form) : form_(form) {}
    TPath AccessPathText() override { return form_.AccessPath(); }
    void SetAccessPathText(const TPath& path) override {
        form_.txtAccessPath.SetText(path.Units());
    }
    TPath DataBaseText() override { return form_.DataBasePath(); }
    void SetDataBaseText(const TPath& path) override {
        form_.cboDataBasePath.SetText(path.Units());
    }
    bool RunAsRunTimeChecked() override { return form_.chkRunAsRunTime.Checked(); }
    void SetRunAsRunTimeChecked(bool checked) override {
        form_.chkRunAsRunTime.SetChecked(checked);
    }
    bool ExclusiveChecked() override { return form_.chkExclusive.Checked(); }
    void SetExclusiveChecked(bool checked) override { form_.chkExclusive.SetChecked(checked); }
    void GetAccessExePath(TPath& result) override { form_.GetAccessExePath(result); }

  private:
    TVessarin& form_;
};

// The values of a start, as the settings store writes them.
class TStartedSettings : public TSettingsControls {
  public:
    TStartedSettings(TPath access, TPath dataBase, bool runTime, bool exclusive)
        : access_(std::move(access)), dataBase_(std::move(dataBase)), runTime_(runTime),
          exclusive_(exclusive) {}
    TPath AccessPathText() override { return access_; }
    TPath DataBaseText() override { return dataBase_; }
    bool RunAsRunTimeChecked() override { return runTime_; }
    bool ExclusiveChecked() override { return exclusive_; }
    // Saving only reads.
    void SetAccessPathText(const TPath&) override {}
    void SetDataBaseText(const TPath&) override {}
    void SetRunAsRunTimeChecked(bool) override {}
    void SetExclusiveChecked(bool) override {}
    void GetAccessExePath(TPath&) override {}

  private:
    TPath access_, dataBase_;
    bool runTime_, exclusive_;
};

} // namespace

TVessarin::TVessarin(TFileQuery query) : lookUps_(query) {}

void TVessarin::Create() {
    CreateFromTable(kDesign, *this, kLayout);
    lookUps_.SetOwner(Handle(), kLookUpAnswered);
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
        } else if (wParam == kLineWaitTimer) {
            LineWaits();
        }
        return 0;
    case WM_DROPFILES: WMDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case kLookUpAnswered: LookUpAnswered(wParam); return 0;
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
    // Until its answer comes the line is empty.
    lblFileDateTime.SetCaption(std::string());
    ShowFileInfo();
    lblVersion.SetCaption(GetVersionText(GetModuleHandleW(nullptr)));
    shell::AcceptDroppedFiles(Handle(), true);
}

void TVessarin::ApplyEnablingRule() {
    cmdRun.SetEnabled(!AccessPath().Empty() && !DataBasePath().Empty());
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
    if (!started_) return;
    TStartedSettings values(started_->access, started_->dataBase, started_->runTime,
                            started_->exclusive);
    ::SaveSettings(RegistryStore(), values);
}

void TVessarin::GetAccessExePath(TPath&) {
    // The registry is read here; whether its files exist is asked off the window's thread.
    registeredAccess_ = RegisteredAccessExes(WindowsLocateEnv());
    if (registeredAccess_.empty()) return;
    lookUps_.Drop(accessTicket_);
    accessTicket_ = lookUps_.Ask(registeredAccess_);
}

std::optional<TPath> TVessarin::GetProgramFilesFolder() {
    return RegisteredProgramFilesFolder(WindowsLocateEnv());
}

std::optional<TPath> TVessarin::GetPersonalFolder() {
    return RegisteredPersonalFolder(WindowsLocateEnv());
}

// ---- captions ----

void TVessarin::ShowFileInfo() {
    // The line describes the text the box holds now: the answer for an earlier text, when
    // it comes, goes nowhere. The line stays as it is until the new answer comes, or says
    // that it waits when that takes longer than a moment.
    lookUps_.Drop(lineTicket_);
    lineTicket_ = 0;
    const TPath path = DataBasePath();
    // Empty text names no file: nothing to ask.
    if (path.Empty()) {
        KillTimer(Handle(), kLineWaitTimer);
        lblFileDateTime.SetCaption(FileSummary(TFileFacts{}));
        return;
    }
    lineTicket_ = lookUps_.Ask({path});
    SetTimer(Handle(), kLineWaitTimer, kLineWaitMs, nullptr);
}

void TVessarin::LineWaits() {
    KillTimer(Handle(), kLineWaitTimer);
    if (lineTicket_) lblFileDateTime.SetCaption(ResourceText(IDS_FILE_WAITING));
}

std::string TVessarin::GetFileSizeText(uint64_t size) {
    return ::GetFileSizeText(size);
}

// ---- look-ups of files, off the window's thread ----

TVessarin::TPending TVessarin::Values(TAction action) const {
    return TPending{action,
                    0,
                    AccessPath(),
                    DataBasePath(),
                    chkRunAsRunTime.Checked(),
                    chkExclusive.Checked(),
                    std::nullopt};
}

void TVessarin::Await(TPending pending, std::vector<TPath> paths) {
    pending.ticket = lookUps_.Ask(std::move(paths));
    pending_ = std::move(pending);
    SetWaiting(true);
    // The shell shows a drop as refused while the window could not use it.
    shell::AcceptDroppedFiles(Handle(), false);
}

void TVessarin::LookUpAnswered(WPARAM ticket) {
    const auto facts = lookUps_.Answered(ticket);
    if (!facts) return;
    if (ticket == lineTicket_) {
        lineTicket_ = 0;
        KillTimer(Handle(), kLineWaitTimer);
        lblFileDateTime.SetCaption(FileSummary(facts->front()));
    } else if (ticket == accessTicket_) {
        accessTicket_ = 0;
        // What the user typed meanwhile stays.
        if (!AccessPath().Empty()) return;
        for (size_t i = 0; i < facts->size(); ++i)
            if ((*facts)[i].IsFile()) {
                txtAccessPath.SetText(registeredAccess_[i].Units());
                ApplyEnablingRule();
                return;
            }
    } else if (pending_ && ticket == pending_->ticket) {
        const TPending done = std::move(*pending_);
        pending_.reset();
        SetWaiting(false);
        shell::AcceptDroppedFiles(Handle(), true);
        Checked(done, *facts);
    }
}

void TVessarin::Checked(const TPending& done, const std::vector<TFileFacts>& facts) {
    switch (done.action) {
    case TAction::OpenDatabase:
        if (facts[0].IsFile() && facts[1].IsFile())
            RunAccess(done, BuildAccessParameters(done.dataBase, done.runTime, done.exclusive));
        return;
    case TAction::RunAccess:
        if (facts[0].IsFile()) RunAccess(done, L"");
        return;
    case TAction::BrowseAccess: {
        TPath folder;
        ChooseFolder(done.folder, facts[0].IsFolder(), folder);
        BrowseAccess(folder);
        return;
    }
    case TAction::BrowseDatabase: {
        // The text's folder when it exists; else the personal folder, once it is known
        // whether that exists.
        bool personalFolder = false;
        const TPath folder = DatabaseBrowseFolder(
            done.dataBase, [&](const TPath&) { return facts[0].IsFolder(); },
            [&] {
                personalFolder = true;
                return TPath();
            });
        if (!personalFolder) {
            BrowseDataBase(folder);
            return;
        }
        TPending personal = done;
        personal.action = TAction::BrowsePersonal;
        personal.folder = GetPersonalFolder();
        if (!personal.folder) {
            BrowseDataBase(TPath());
            return;
        }
        std::vector<TPath> asked{*personal.folder};
        Await(std::move(personal), std::move(asked));
        return;
    }
    case TAction::BrowsePersonal: {
        TPath folder;
        ChooseFolder(done.folder, facts[0].IsFolder(), folder);
        BrowseDataBase(folder);
        return;
    }
    }
}

std::string TVessarin::GetVersionText(HMODULE module) {
    return ::GetVersionText(module);
}

// ---- starting Microsoft Access ----

void TVessarin::RunAccess(const TPending& start, const std::wstring& parameters) {
    EnsureApartment();
    auto result = reinterpret_cast<INT_PTR>(
        shell::Execute(Handle(), L"open", start.access, parameters, SW_SHOW));
    if (result > 32) {
        started_ = start;
        SaveSettings();
        Close();
    } else {
        MessageBoxW(Handle(), Utf16(ResourceText(IDS_CANNOT_RUN_ACCESS)).c_str(),
                    Utf16(ResourceText(IDS_ERROR)).c_str(),
                    MB_OK | MB_ICONERROR | MessageBoxReading());
    }
}

// Both starts check that their files exist off the window's thread, and start Access
// with the values of the click once the checks answer; a click while they wait starts
// nothing more.
void TVessarin::cmdRunClick() {
    if (pending_) return;
    TPending start = Values(TAction::OpenDatabase);
    // A double quote could end the quoted path and add switches of its own.
    if (!IsSafeDatabasePath(start.dataBase)) return;
    std::vector<TPath> files{start.access, start.dataBase};
    Await(std::move(start), std::move(files));
}

void TVessarin::cmdRunAccessClick() {
    if (pending_) return;
    TPending start = Values(TAction::RunAccess);
    std::vector<TPath> files{start.access};
    Await(std::move(start), std::move(files));
}

// ---- choosing files ----

static TOpenDialog& SharedOpenDialog(HWND owner) {
    if (!dlgOpen) dlgOpen = std::make_unique<TOpenDialog>(owner);
    return *dlgOpen;
}

// Both browses ask whether their folder exists off the window's thread, and open once
// that is answered; a click while they wait opens nothing more.
void TVessarin::cmdBrowseAfterAccessClick() {
    if (pending_) return;
    TPending browse = Values(TAction::BrowseAccess);
    browse.folder = GetProgramFilesFolder();
    if (!browse.folder) {
        BrowseAccess(TPath());
        return;
    }
    std::vector<TPath> folder{*browse.folder};
    Await(std::move(browse), std::move(folder));
}

void TVessarin::BrowseAccess(const TPath& folder) {
    TOpenDialog& dialog = SharedOpenDialog(Handle());
    dialog.Filter = DialogFilter({{ResourceText(IDS_FILTER_PROGRAM), kProgramPattern},
                                  {ResourceText(IDS_FILTER_ALL_FILES), kAllFilesPattern}});
    dialog.FileName = TPath();
    dialog.InitialDir = folder;
    dialog.Options =
        TOpenDialog::ofHideReadOnly | TOpenDialog::ofEnableSizing | TOpenDialog::ofDontAddToRecent;
    if (!dialog.Execute()) return;
    txtAccessPath.SetText(dialog.FileName.Units());
    ApplyEnablingRule();
    txtAccessPath.SetFocus();
    txtAccessPath.SelectAll();
}

void TVessarin::cmdcmdBrowseAfterDBFileClick() {
    if (pending_) return;
    // The text's folder first; a text without one opens in the personal folder.
    TPending browse = Values(TAction::BrowseDatabase);
    const TPath text = browse.dataBase;
    std::vector<TPath> folder{text.Folder()};
    if (text.Folder().Empty()) {
        browse.action = TAction::BrowsePersonal;
        browse.folder = GetPersonalFolder();
        if (!browse.folder) {
            BrowseDataBase(TPath());
            return;
        }
        folder = {*browse.folder};
    }
    Await(std::move(browse), std::move(folder));
}

void TVessarin::BrowseDataBase(const TPath& folder) {
    TOpenDialog& dialog = SharedOpenDialog(Handle());
    dialog.FileName = TPath();
    dialog.Filter = DialogFilter({{ResourceText(IDS_FILTER_DATABASE), kDatabasePattern},
                                  {ResourceText(IDS_FILTER_ALL_FILES), kAllFilesPattern}});
    dialog.Options =
        TOpenDialog::ofHideReadOnly | TOpenDialog::ofEnableSizing | TOpenDialog::ofDontAddToRecent;
    dialog.InitialDir = folder;
    if (!dialog.Execute()) return;
    TakeDataBasePath(dialog.FileName);
}

void TVessarin::TakeDataBasePath(const TPath& path) {
    cboDataBasePath.SetText(path.Units());
    ShowFileInfo();
    ApplyEnablingRule();
    cboDataBasePath.SetFocus();
    cboDataBasePath.SelectAll();
}

void TVessarin::WMDropFiles(HDROP drop) {
    // The drop is released on every path, after a message box has been closed.
    UniqueHDROP guard(drop);
    // While the checks of a start wait, the window takes no input but Close.
    if (pending_) return;

    // The first file only.
    const TPath path = shell::DroppedFile(drop, 0);

    if (!IsDatabaseExtension(path)) {
        const std::string message =
            WrongExtensionMessage(ResourceText(IDS_ONLY_MDB_FILES), path, RightToLeftLayout());
        MessageBoxW(Handle(), Utf16(message).c_str(),
                    Utf16(ResourceText(IDS_WRONG_EXTENSION)).c_str(),
                    MB_OK | MB_ICONINFORMATION | MessageBoxReading());
        return;
    }
    int match = -1;
    for (int i = 0, n = cboDataBasePath.ItemCount(); i < n && match < 0; ++i)
        if (SameMRUEntry(cboDataBasePath.Item(i), path.Units())) match = i;
    cboDataBasePath.SetItemIndex(match);
    TakeDataBasePath(path);
}
