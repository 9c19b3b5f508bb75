// mainUnit: the launcher window.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>

#include "Controls.h"
#include "OpenDialog.h"
#include "Path.h"
#include "TableForm.h"

// Stands for the application manifest; no run-time behaviour.
struct TXPManifest {};

class TVessarin : public TTableForm {
  public:
    TVessarin() = default;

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
    void SaveSettings();
    void GetAccessExePath(TPath& result);
    void GetProgramFilesFolder(TPath& result);
    void GetPersonalFolder(TPath& result);
    void ShowFileInfo();
    std::string GetFileSizeText(const TPath& path);
    // The version line of a module's own version resource: the program's, wherever
    // it is installed.
    std::string GetVersionText(HMODULE module);
    // The paths in the two boxes, exactly as they stand.
    TPath AccessPath() const { return TPath(txtAccessPath.Text()); }
    TPath DataBasePath() const { return TPath(cboDataBasePath.Text()); }
    // cmdRun is enabled exactly while both paths are given.
    void ApplyEnablingRule();

  protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DoClose(TCloseAction& action) override { FormClose(action); }
    void Arranged() override;

  private:
    // Shell start of Microsoft Access, then the outcome of a start.
    void RunAccess(const std::wstring& parameters);
    // A picked or dropped database becomes the box's text, selected and followed by
    // the summary and the enabling rule.
    void TakeDataBasePath(const TPath& path);
    // The recent list's drop-down width, 450 pixels in the design, at this density.
    void SetDroppedWidth();
    bool listWidened_ = false;
};

// The one launcher window while it exists.
extern TVessarin* Vessarin;
// The shared file-open dialog: null until a browse button is first used.
extern std::unique_ptr<TOpenDialog> dlgOpen;
