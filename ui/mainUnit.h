// mainUnit: the launcher window.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "Forms.h"
#include "Layout.h"
#include "OpenDialog.h"

// Stands for the application manifest; no run-time behaviour.
struct TXPManifest {};

enum TCloseAction { caNone, caHide, caFree, caMinimize };

class TVessarin : public TForm {
  public:
    TVessarin() = default;
    ~TVessarin() override;

    // Creates the window at the screen's density, its controls, runs FormCreate and
    // shows the window.
    void Create() override;
    bool PreTranslateMessage(MSG& msg) override;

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
    void GetAccessExePath(std::string& result);
    void GetProgramFilesFolder(std::string& result);
    void GetPersonalFolder(std::string& result);
    void ShowFileInfo();
    std::string GetFileSizeText(const std::string& path);
    std::string GetVersionText(const std::string& path);
    // cmdRun is enabled exactly while both paths are given.
    void ApplyEnablingRule();

    // Scale from the stored layout to this screen: text height / 13.
    int ScaleNumerator() const { return textHeight_; }
    // The tooltip window that shows the controls' hints.
    HWND HintWindow() const { return hints_; }

  protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    int Scale(int value) const { return MulDiv(value, textHeight_, kDesignTextHeight); }
    void CreateControls();
    void ArrangeZOrder();
    void CreateHints();
    void Paint();
    // Shell start of Microsoft Access, then the outcome of a start.
    void RunAccess(const std::string& parameters);
    bool DialogChar(char key);
    // The control that has the focus, or none.
    TControl* FocusedControl();
    // The control whose row carries the flag (lfDefault, lfCancel).
    TControl& ControlWith(unsigned flag);
    void SelectNext(bool forward);
    // The window itself has the focus: hand it to a control.
    void HandOnFocus();
    // The control whose window this is, or none.
    TControl* ControlOf(HWND hwnd);

    std::vector<TControl*> tabOrder_; // controls that take the focus, by tab order
    UniqueFont font_, smallFont_;
    UniqueImageList glyph_;
    HWND hints_ = nullptr;
    HWND lastFocus_ = nullptr;
    int textHeight_ = 13;
};

// The one launcher window while it exists.
extern TVessarin* Vessarin;
// The shared file-open dialog: null until a browse button is first used.
extern std::unique_ptr<TOpenDialog> dlgOpen;
