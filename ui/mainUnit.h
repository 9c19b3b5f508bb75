// mainUnit: the launcher window.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Controls.h"
#include "LookUps.h"
#include "OpenDialog.h"
#include "Path.h"
#include "TableForm.h"

// Stands for the application manifest; no run-time behaviour.
struct TXPManifest {};

class TVessarin : public TTableForm {
  public:
    // query: what a look-up of a file asks of the file system; the tests hold it.
    explicit TVessarin(TFileQuery query = QueryFileFacts);

    // Creates the window at the screen's density and its controls from the table,
    // runs FormCreate and shows the window.
    void Create() override;

    // Controls, in declaration order.
    TImage Image1;
    TLabel Label1;
    TLabel Label2;
    TLabel Label3;
    TLabel lblFileDateTime;
    TBevel Bevel1;
    TButton cmdClose;
    TButton cmdRun;
    TSpeedButton cmdBrowseAfterAccess;
    TSpeedButton cmdcmdBrowseAfterDBFile;
    TEdit txtAccessPath;
    TComboBox cboDataBasePath;
    TCheckBox chkRunAsRunTime;
    TCheckBox chkExclusive;
    TLabel lblVersion;
    TButton cmdRunAccess;
    TXPManifest XPManifest1;

    // Event handlers.
    void cmdCloseClick();
    void cboDataBasePathChange();
    void chkRunAsRunTimeClick();
    void FormCreate();
    void FormClose(TCloseAction& action);
    void cmdBrowseAfterAccessClick();
    void cmdcmdBrowseAfterDBFileClick();
    void cmdRunClick();
    void txtAccessPathChange();
    void cmdRunAccessClick();
    void WMDropFiles(HDROP drop);

    // Methods.
    void LoadSettings();
    // Stores the values of the start that succeeded: those of its click, whatever the
    // controls hold by now.
    void SaveSettings();
    // Asks whether the registered Access executable exists: the Access box takes it when
    // the answer comes, if the box is still empty then. result is left as it is.
    void GetAccessExePath(TPath& result);
    // The registered folders of the browse dialogs; whether they exist is asked off the
    // window's thread (ChooseFolder).
    std::optional<TPath> GetProgramFilesFolder();
    std::optional<TPath> GetPersonalFolder();
    // Asks for the facts of the database text's file; the file line shows them when they
    // come.
    void ShowFileInfo();
    std::string GetFileSizeText(uint64_t size);
    // The version line of a module's own version resource: the program's, wherever
    // it is installed.
    std::string GetVersionText(HMODULE module);
    // The paths in the two boxes, exactly as they stand.
    TPath AccessPath() const { return TPath(txtAccessPath.Text()); }
    TPath DataBasePath() const { return TPath(cboDataBasePath.Text()); }
    // cmdRun is enabled exactly while both paths are given.
    void ApplyEnablingRule();
    // Look-ups of files asked and not yet answered.
    std::size_t LookUpsWaiting() const { return lookUps_.Waiting(); }

  protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DoClose(TCloseAction& action) override { FormClose(action); }
    void Arranged() override;

  private:
    // What waits for its checks of the files: a start of Access or a browse, with the
    // window's values of the moment it was asked for.
    enum class TAction { OpenDatabase, RunAccess, BrowseAccess, BrowseDatabase, BrowsePersonal };
    struct TPending {
        TAction action;
        unsigned ticket = 0;
        TPath access, dataBase;
        bool runTime = false, exclusive = false;
        std::optional<TPath> folder; // a browse's registered folder
    };
    // The window's values now, for an action that waits for its checks.
    TPending Values(TAction action) const;
    // Asks for the facts of the paths and waits for them, taking no input but Close.
    void Await(TPending pending, std::vector<TPath> paths);
    void LookUpAnswered(WPARAM ticket);
    // The checks of a start or a browse have answered.
    void Checked(const TPending& pending, const std::vector<TFileFacts>& facts);
    void LineWaits();
    // Shell start of Microsoft Access, then the outcome of a start: on success the
    // start's own values are stored.
    void RunAccess(const TPending& start, const std::wstring& parameters);
    // The browse dialogs, in the folder that their checks chose.
    void BrowseAccess(const TPath& folder);
    void BrowseDataBase(const TPath& folder);
    // A picked or dropped database becomes the box's text, selected and followed by
    // the summary and the enabling rule.
    void TakeDataBasePath(const TPath& path);
    // The recent list's drop-down width, 450 pixels in the design, at this density.
    void SetDroppedWidth();
    bool listWidened_ = false;

    TLookUps lookUps_;
    // The file line's look-up, while it waits.
    unsigned lineTicket_ = 0;
    // The registered Access executables' look-up at start, while it waits.
    unsigned accessTicket_ = 0;
    std::vector<TPath> registeredAccess_;
    std::optional<TPending> pending_;
    // The values that SaveSettings stores: the last successful start's.
    std::optional<TPending> started_;
};

// The one launcher window while it exists.
extern TVessarin* Vessarin;
// The shared file-open dialog: null until a browse button is first used.
extern std::unique_ptr<TOpenDialog> dlgOpen;
