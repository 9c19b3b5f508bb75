#include "mainUnit.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include "Application.h"
#include "ControlIds.h"
#include "FileInfo.h"
#include "LaunchText.h"
#include "Layout.h"
#include "Locate.h"
#include "MRUUnit.h"
#include "Pictures.h"
#include "Registry.h"
#include "Settings.h"
#include "StrMan.h"
#include "Text.h"

TVessarin* Vessarin = nullptr;
std::unique_ptr<TOpenDialog> dlgOpen;

namespace {

const char* const kDataBaseMRUKey = "Software\\Corvenna\\Quillora\\DBMRU";
constexpr int kDroppedWidth = 450;
constexpr UINT_PTR kPictureTimer = 1;
constexpr UINT kFocusCheckMessage = WM_APP + 1;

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

bool IsButtonClass(HWND hwnd) {
    char name[16];
    return GetClassNameA(hwnd, name, sizeof name) && lstrcmpiA(name, "Button") == 0;
}

} // namespace

TVessarin::TVessarin() {
    // Stored order: the order of creation, painting and the accelerator search.
    for (const TControlDef& def : kLayout) {
        TControl* control = nullptr;
        for (TControl* c : std::initializer_list<TControl*>{
                 &Image1, &Label1, &Label2, &Label3, &lblFileDateTime, &Bevel1, &cmdClose, &cmdRun,
                 &cmdBrowseAfterAccess, &cmdcmdBrowseAfterDBFile, &txtAccessPath, &cboDataBasePath,
                 &chkRunAsRunTime, &chkExclusive, &lblVersion, &cmdRunAccess})
            if (lstrcmpA(c->Name(), def.name) == 0) control = c;
        stored_.push_back(control);
    }
}

TVessarin::~TVessarin() {
    // Destroyed here, while the controls still exist and this class handles its end.
    if (Handle()) DestroyWindow(Handle());
}

void TVessarin::Create() {
    // Text height of the window font at this screen's density decides the scale of
    // the whole layout.
    HDC screen = GetDC(nullptr);
    int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    font_.reset(CreateFontA(-MulDiv(kFontHeight, ppi, 96), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                            ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));
    HGDIOBJ old = SelectObject(screen, font_.get());
    SIZE digit{};
    GetTextExtentPoint32A(screen, "0", 1, &digit);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    textHeight_ = digit.cy > 0 ? digit.cy : kDesignTextHeight;
    smallFont_.reset(CreateFontA(-Scale(kSmallFontHeight), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                 ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT r{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    const int width = r.right - r.left, height = r.bottom - r.top;
    icon_.reset(static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), "MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
    CreateHandle(QUILLORA_WINDOW_CLASS, "Quillora", style, 0, width, height, icon_.get());
    if (!Handle()) return;

    // Centred on the whole virtual desktop, from the primary screen's origin.
    int left = (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2;
    int top = (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2;
    SetWindowPos(Handle(), nullptr, left < 0 ? 0 : left, top < 0 ? 0 : top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    CreateControls();
    CreateHints();
    try {
        FormCreate();
    } catch (...) {
        // The rest of FormCreate is skipped; the window is still shown.
        Application.HandleCurrentException();
    }
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
    // Decoding the side picture loads the system's picture support; a timer message
    // comes once the queue is empty, so the window takes input before that.
    SetTimer(Handle(), kPictureTimer, USER_TIMER_MINIMUM, nullptr);
}

void TVessarin::CreateControls() {
    HWND self = Handle();
    for (size_t i = 0; i < std::size(kLayout); ++i) {
        const TControlDef& def = kLayout[i];
        TControl* control = stored_[i];
        const std::string text = OwnText(def.text);
        control->SetBounds({Scale(def.left), Scale(def.top), Scale(def.width), Scale(def.height)});
        HFONT font = (def.flags & lfSmallGrayFont) ? smallFont_.get() : font_.get();
        DWORD tab = (def.flags & lfNoTabStop) ? 0 : WS_TABSTOP;
        switch (def.kind) {
        case TKind::Label: {
            TWinControl* focus = nullptr;
            if (control == &Label1) focus = &txtAccessPath;
            if (control == &Label2) focus = &cboDataBasePath;
            bool small = (def.flags & lfSmallGrayFont) != 0;
            auto* label = static_cast<TLabel*>(control);
            label->Setup(self, font, small ? RGB(128, 128, 128) : GetSysColor(COLOR_WINDOWTEXT),
                         (def.flags & lfRightCenter) ? TLabel::taRightJustify
                                                     : TLabel::taLeftJustify,
                         (def.flags & lfRightCenter) ? TLabel::tlCenter : TLabel::tlTop,
                         (def.flags & lfAutoSize) != 0, focus);
            label->SetCaption(text);
            break;
        }
        case TKind::Image: break; // the picture follows once the window is up
        case TKind::SpeedButton: {
            if (!glyph_) glyph_ = LoadBitmapResource("FOLDERGLYPH");
            auto* button = static_cast<TSpeedButton*>(control);
            button->SetOwner(self);
            button->SetGlyph(glyph_.get(), kGlyphMargin);
            break;
        }
        case TKind::Button:
            static_cast<TButton*>(control)->CreateHandle(
                self, def.id, "BUTTON", text.c_str(),
                tab | ((def.flags & lfDefault) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, font);
            break;
        case TKind::CheckBox:
            static_cast<TCheckBox*>(control)->CreateHandle(self, def.id, "BUTTON", text.c_str(),
                                                           tab | BS_AUTOCHECKBOX, 0, font);
            break;
        case TKind::Edit:
            txtAccessPath.CreateHandle(self, def.id, "EDIT", "", tab | ES_AUTOHSCROLL,
                                       WS_EX_CLIENTEDGE, font);
            SendMessageA(txtAccessPath.Handle(), EM_LIMITTEXT, 0, 0); // no length limit
            break;
        case TKind::ComboBox:
            cboDataBasePath.CreateHandle(self, def.id, "COMBOBOX", "",
                                         tab | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0,
                                         font);
            cboDataBasePath.SetItemHeight(Scale(kComboItemHeight));
            cboDataBasePath.SetDropDownCount(kComboDropDownCount);
            break;
        case TKind::Bevel: break;
        }
        if (def.flags & lfDisabled) static_cast<TWinControl*>(control)->SetEnabled(false);
    }

    tabOrder_.clear();
    for (int order = 0;; ++order) {
        size_t before = tabOrder_.size();
        for (size_t i = 0; i < std::size(kLayout); ++i)
            if (kLayout[i].tabOrder == order)
                tabOrder_.push_back(static_cast<TWinControl*>(stored_[i]));
        if (tabOrder_.size() == before) break;
    }

    cmdClose.OnClick = [this] { cmdCloseClick(); };
    cmdRun.OnClick = [this] { cmdRunClick(); };
    cmdRunAccess.OnClick = [this] { cmdRunAccessClick(); };
    chkRunAsRunTime.OnClick = [this] { chkRunAsRunTimeClick(); };
    txtAccessPath.OnChange = [this] { txtAccessPathChange(); };
    cboDataBasePath.OnChange = [this] { cboDataBasePathChange(); };
    cmdBrowseAfterAccess.OnClick = [this] { cmdBrowseAfterAccessClick(); };
    cmdcmdBrowseAfterDBFile.OnClick = [this] { cmdcmdBrowseAfterDBFileClick(); };
}

void TVessarin::CreateHints() {
    hints_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    for (size_t i = 0; i < std::size(kLayout); ++i) {
        const TControlDef& def = kLayout[i];
        if (!def.hint) continue;
        std::string hint = OwnText(def.hint);
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = Handle();
        tool.lpszText = hint.data();
        tool.uFlags = TTF_SUBCLASS;
        if (def.kind == TKind::SpeedButton) {
            tool.uId = i + 1;
            tool.rect = stored_[i]->Bounds().Rect();
        } else {
            tool.uFlags |= TTF_IDISHWND;
            tool.uId = reinterpret_cast<UINT_PTR>(static_cast<TWinControl*>(stored_[i])->Handle());
        }
        SendMessageA(hints_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

TWinControl* TVessarin::WindowedById(int id) {
    for (TWinControl* c : tabOrder_)
        if (c->Id() == id) return c;
    return nullptr;
}

// ---- messages ----

LRESULT TVessarin::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND: {
        int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == idCboDataBasePath && code == CBN_SELCHANGE) {
            // A picked entry becomes the text before the change is reported.
            int index = cboDataBasePath.ItemIndex();
            if (index >= 0) cboDataBasePath.SetText(cboDataBasePath.Item(index));
            cboDataBasePathChange();
        } else if (id == idCboDataBasePath && code == CBN_EDITCHANGE) {
            cboDataBasePathChange();
        } else if (id == idTxtAccessPath && code == EN_CHANGE) {
            txtAccessPathChange();
        } else if (code == BN_CLICKED) {
            if (id == idCmdClose)
                cmdCloseClick();
            else if (id == idCmdRun)
                cmdRunClick();
            else if (id == idCmdRunAccess)
                cmdRunAccessClick();
            else if (id == idChkRunAsRunTime)
                chkRunAsRunTimeClick();
        }
        return 0;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_TIMER:
        if (wParam == kPictureTimer) {
            KillTimer(Handle(), kPictureTimer);
            Image1.SetPicture(LoadJpegResource("SIDEPICTURE"));
            RECT r = Image1.Bounds().Rect();
            InvalidateRect(Handle(), &r, FALSE);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_CAPTURECHANGED:
        MouseEvent(msg, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_DROPFILES: WMDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_ACTIVATE:
        // The focus leaves with the window; on activation the system gives the focus
        // to the window itself, which hands it on (WM_SETFOCUS).
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
        }
        return TForm::WndProc(msg, wParam, lParam);
    case WM_SETFOCUS:
        HandOnFocus();
        // An activation still under way may give the focus back to the window itself;
        // look again once it is done.
        PostMessageA(Handle(), kFocusCheckMessage, 0, 0);
        return 0;
    case kFocusCheckMessage:
        if (GetFocus() == Handle()) HandOnFocus();
        return 0;
    case WM_CLOSE: {
        TCloseAction action = caFree;
        FormClose(action);
        // The main window ends the program whatever the action.
        DestroyWindow(Handle());
        return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return TForm::WndProc(msg, wParam, lParam);
    }
}

void TVessarin::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    for (TControl* control : stored_)
        if (auto* graphic = dynamic_cast<TGraphicControl*>(control)) {
            // Not clipped to their bounds: a label's text may render a pixel wider
            // than it measures.
            RECT r = graphic->Bounds().Rect(), clip;
            InflateRect(&r, 2, 0);
            if (IntersectRect(&clip, &r, &ps.rcPaint)) graphic->Paint(dc);
        }
    EndPaint(Handle(), &ps);
}

void TVessarin::MouseEvent(UINT msg, POINT p) {
    TSpeedButton* buttons[] = {&cmdBrowseAfterAccess, &cmdcmdBrowseAfterDBFile};
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        for (TSpeedButton* b : buttons)
            if (b->MouseDown(p)) SetCapture(Handle());
        break;
    case WM_MOUSEMOVE:
        if (!trackingMouse_) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
            trackingMouse_ = TrackMouseEvent(&track) != FALSE;
        }
        for (TSpeedButton* b : buttons)
            b->MouseMove(p);
        break;
    case WM_LBUTTONUP:
        for (TSpeedButton* b : buttons)
            if (b->MouseUp(p)) {
                ReleaseCapture();
                if (b->OnClick) b->OnClick();
                return;
            }
        ReleaseCapture();
        break;
    case WM_MOUSELEAVE:
        trackingMouse_ = false;
        for (TSpeedButton* b : buttons)
            b->MouseLeave();
        break;
    case WM_CAPTURECHANGED:
        for (TSpeedButton* b : buttons)
            b->MouseUp(POINT{-1, -1});
        break;
    }
}

// ---- keyboard ----

bool TVessarin::PreTranslateMessage(MSG& msg) {
    if (msg.hwnd != Handle() && !IsChild(Handle(), msg.hwnd)) return false;
    switch (msg.message) {
    case WM_KEYDOWN:
        if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0) return false;
        if (msg.wParam == VK_TAB) {
            SelectNext(GetKeyState(VK_SHIFT) >= 0);
            return true;
        }
        if (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) {
            // An open drop-down list takes the key and only closes.
            if (cboDataBasePath.DroppedDown()) return false;
            if (msg.wParam == VK_ESCAPE) {
                cmdCloseClick();
                return true;
            }
            // A focused button takes Enter itself; otherwise the default button does.
            HWND focus = GetFocus();
            for (TButton* b : {&cmdClose, &cmdRun, &cmdRunAccess})
                if (focus == b->Handle()) {
                    b->OnClick();
                    return true;
                }
            if (cmdRun.Enabled()) cmdRunClick();
            return true;
        }
        return false;
    case WM_SYSCHAR: return DialogChar(static_cast<char>(msg.wParam));
    case WM_CHAR: {
        // Without Alt, letters are accelerators only while a button or check box has
        // the focus.
        HWND focus = GetFocus();
        return focus && IsButtonClass(focus) && DialogChar(static_cast<char>(msg.wParam));
    }
    default: return false;
    }
}

bool TVessarin::DialogChar(char key) {
    // Accelerators ignore letter case, by the locale's upper-case table.
    auto upper = [](char c) { return UpperCaseTable[static_cast<unsigned char>(c)]; };
    auto matches = [&](const std::string& caption) {
        char accel = TControl::AcceleratorOf(caption);
        return accel && upper(accel) == upper(key);
    };
    // Windowless controls first, then windowed ones, each in stored order.
    for (TControl* control : stored_)
        if (auto* label = dynamic_cast<TLabel*>(control))
            if (label->FocusControl() && label->FocusControl()->CanFocus() &&
                matches(label->Caption())) {
                label->FocusControl()->SetFocus();
                return true;
            }
    for (TControl* control : stored_) {
        auto* windowed = dynamic_cast<TWinControl*>(control);
        if (!windowed || !windowed->CanFocus() || !matches(windowed->Text())) continue;
        if (auto* box = dynamic_cast<TCheckBox*>(windowed)) {
            box->SetFocus();
            box->SetChecked(!box->Checked());
            if (box->OnClick) box->OnClick();
            return true;
        }
        if (auto* button = dynamic_cast<TButton*>(windowed)) {
            if (button->OnClick) button->OnClick();
            return true;
        }
    }
    return false;
}

void TVessarin::HandOnFocus() {
    // Back to where the focus was, or to the first control in tab order.
    if (lastFocus_ && IsWindow(lastFocus_) && IsWindowEnabled(lastFocus_))
        ::SetFocus(lastFocus_);
    else
        SelectNext(true);
}

void TVessarin::SelectNext(bool forward) {
    HWND focus = GetFocus();
    int count = static_cast<int>(tabOrder_.size());
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (tabOrder_[i]->Handle() == focus || IsChild(tabOrder_[i]->Handle(), focus)) current = i;
    for (int step = 1; step <= count; ++step) {
        int start = current < 0 ? (forward ? -1 : count) : current;
        int i = ((start + (forward ? step : -step)) % count + count) % count;
        TWinControl* c = tabOrder_[i];
        if (c->TabStop() && c->CanFocus()) {
            c->SetFocus();
            return;
        }
    }
}

// ---- start-up, enabling rule and closing ----

void TVessarin::FormCreate() {
    LoadSettings();
    TComboMRUTarget box(cboDataBasePath);
    LoadMRUList(RegistryStore(), box, TRootKey::CurrentUser, kDataBaseMRUKey);
    SendMessageA(cboDataBasePath.Handle(), CB_SETDROPPEDWIDTH, kDroppedWidth, 0);
    ApplyEnablingRule();
    ShowFileInfo();
    lblVersion.SetCaption(GetVersionText(TApplication::ExeName()));
    DragAcceptFiles(Handle(), TRUE);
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
    auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(Handle(), "open", access.c_str(), parameters.c_str(), nullptr, SW_SHOW));
    if (result > 32) {
        SaveSettings();
        Close();
    } else {
        MessageBoxA(Handle(), "Cannot run MS Access. Check settings.", "Error",
                    MB_OK | MB_ICONERROR);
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
    dialog.Filter = AccessExeFilter;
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
    dialog.Filter = DatabaseFilter;
    dialog.Options =
        TOpenDialog::ofHideReadOnly | TOpenDialog::ofEnableSizing | TOpenDialog::ofDontAddToRecent;
    dialog.InitialDir = DatabaseBrowseFolder(cboDataBasePath.Text(), DirectoryExists, [this] {
        std::string folder;
        GetPersonalFolder(folder);
        return folder;
    });
    if (!dialog.Execute()) return;
    cboDataBasePath.SetText(dialog.FileName);
    ShowFileInfo();
    ApplyEnablingRule();
    cboDataBasePath.SetFocus();
    cboDataBasePath.SelectAll();
}

void TVessarin::WMDropFiles(HDROP drop) {
    // The drop is released on every path, after a message box has been closed.
    struct TDropGuard {
        HDROP drop;
        ~TDropGuard() { DragFinish(drop); }
    } guard{drop};

    // The first file only, read whole: a cut path would name another file.
    UINT length = DragQueryFileA(drop, 0, nullptr, 0);
    std::string path(length + 1, '\0');
    path.resize(DragQueryFileA(drop, 0, path.data(), length + 1));

    if (!IsDatabaseExtension(path)) {
        MessageBoxA(Handle(), WrongExtensionMessage(path).c_str(),
                    OwnText(WrongExtensionCaption).c_str(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    int match = -1;
    for (int i = 0, n = cboDataBasePath.ItemCount(); i < n && match < 0; ++i)
        if (lstrcmpiA(cboDataBasePath.Item(i).c_str(), path.c_str()) == 0) match = i;
    cboDataBasePath.SetItemIndex(match);
    cboDataBasePath.SetText(path);
    cboDataBasePath.SetFocus();
    cboDataBasePath.SelectAll();
    ShowFileInfo();
    ApplyEnablingRule();
}
