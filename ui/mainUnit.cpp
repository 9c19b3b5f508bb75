#include "mainUnit.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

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
#include "Settings.h"
#include "StrMan.h"
#include "Text.h"
#include "WindowsFacts.h"

TVessarin* Vessarin = nullptr;
std::unique_ptr<TOpenDialog> dlgOpen;

namespace {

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

TVessarin::~TVessarin() {
    // Destroyed here, while the controls still exist and this class handles its end.
    if (Handle()) DestroyWindow(Handle());
}

void TVessarin::Create() {
    // Text height of the window font at this screen's density decides the scale of
    // the whole layout.
    SIZE digit{};
    {
        TWindowDC screen(nullptr);
        int ppi = GetDeviceCaps(screen.get(), LOGPIXELSY);
        font_.reset(CreateFontA(-MulDiv(kFontHeight, ppi, 96), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));
        TSelected font(screen.get(), font_.get());
        GetTextExtentPoint32A(screen.get(), "0", 1, &digit);
    }
    textHeight_ = digit.cy > 0 ? digit.cy : kDesignTextHeight;
    smallFont_.reset(CreateFontA(-Scale(kSmallFontHeight), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                 ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT r{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    const int width = r.right - r.left, height = r.bottom - r.top;
    // Shared: the class keeps the icon for every later window of the process.
    HICON icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "MAINICON", IMAGE_ICON, 0,
                                               0, LR_DEFAULTSIZE | LR_SHARED));
    CreateHandle(QUILLORA_WINDOW_CLASS, "Quillora", style, 0, width, height, icon);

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
    glyph_ = LoadMaskedGlyph("FOLDERGLYPH");
    for (const TControlDef& row : kLayout) {
        TControl& control = row.control(*this);
        const bool small = (row.flags & lfSmallGrayFont) != 0;
        // The program's own texts are UTF-8; the process code page may be another.
        const std::string text = OwnText(row.text);
        TControlParams params;
        params.name = row.name;
        params.bounds = {Scale(row.left), Scale(row.top), Scale(row.width), Scale(row.height)};
        params.text = text.c_str();
        params.id = row.id;
        params.font = small ? smallFont_.get() : font_.get();
        params.grayText = small;
        // A control outside the tab order is no tab stop.
        params.tabStop = row.tabOrder >= 0 && !(row.flags & lfNoTabStop);
        params.isDefault = (row.flags & lfDefault) != 0;
        params.enabled = !(row.flags & lfDisabled);
        params.rightCenter = (row.flags & lfRightCenter) != 0;
        params.autoSize = (row.flags & lfAutoSize) != 0;
        params.glyph = glyph_.get();
        params.glyphMargin = kGlyphMargin;
        control.Create(Handle(), params);
        if (row.event) control.Bind([this, event = row.event] { (this->*event)(); });
    }
    // Set once every control exists: a label may name a control made after it.
    for (const TControlDef& row : kLayout)
        if (row.focus) row.control(*this).SetFocusControl(&row.focus(*this));
    ArrangeZOrder();
    cboDataBasePath.SetItemHeight(Scale(kComboItemHeight));
    cboDataBasePath.SetDropDownCount(kComboDropDownCount);

    tabOrder_.clear();
    for (int order = 0;; ++order) {
        size_t before = tabOrder_.size();
        for (const TControlDef& row : kLayout)
            if (row.tabOrder == order) tabOrder_.push_back(&row.control(*this));
        if (tabOrder_.size() == before) break;
    }
}

namespace {

// Puts the window immediately before next in z-order.
void PlaceBefore(HWND hwnd, HWND next) {
    HWND previous = GetWindow(next, GW_HWNDPREV);
    if (previous == hwnd || hwnd == next) return;
    SetWindowPos(hwnd, previous ? previous : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

void TVessarin::ArrangeZOrder() {
    // The windows are made in stored order, which is their z-order. A label then
    // stands immediately before the control it names, where screen readers look for
    // the name of a control without text of its own.
    for (const TControlDef& row : kLayout)
        if (row.focus) PlaceBefore(row.control(*this).Handle(), row.focus(*this).Handle());
}

TControl& TVessarin::ControlWith(unsigned flag) {
    for (const TControlDef& row : kLayout)
        if (row.flags & flag) return row.control(*this);
    throw std::logic_error("no control with that flag");
}

void TVessarin::CreateHints() {
    hints_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    for (const TControlDef& row : kLayout) {
        if (!row.hint) continue;
        TControl& control = row.control(*this);
        std::string hint = OwnText(row.hint);
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = Handle();
        tool.lpszText = hint.data();
        tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
        tool.uId = reinterpret_cast<UINT_PTR>(control.Handle());
        SendMessageA(hints_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// ---- messages ----

LRESULT TVessarin::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        // Routed by id to the control, which fires its own event.
        for (const TControlDef& row : kLayout)
            if (row.id && row.id == LOWORD(wParam)) row.control(*this).Notify(HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (TControl* control = ControlOf(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = control->ControlColor(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        return TForm::WndProc(msg, wParam, lParam);
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (TControl* control = ControlOf(item.hwndItem)) control->DrawItem(item);
        return TRUE;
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
    TPaintDC dc(Handle());
    for (const TControlDef& row : kLayout) {
        TControl& control = row.control(*this);
        RECT r = control.Bounds().Rect(), clip;
        if (!control.Windowed() && IntersectRect(&clip, &r, &dc.Area())) control.Paint(dc.get());
    }
}

TControl* TVessarin::ControlOf(HWND hwnd) {
    for (const TControlDef& row : kLayout)
        if (hwnd && row.control(*this).Handle() == hwnd) return &row.control(*this);
    return nullptr;
}

// ---- keyboard ----

// Our own keyboard handling. The system's dialog manager (IsDialogMessage) would do
// Tab, Enter and Esc, but it lets a focused push button take Enter only while that
// button is the default one, which it becomes only when the dialog manager itself
// moved the focus there; and a label's accelerator would go to the next tab stop after
// the label, which txtAccessPath is not. So the targets come from the control table
// instead.
bool TVessarin::PreTranslateMessage(MSG& msg) {
    if (msg.hwnd != Handle() && !IsChild(Handle(), msg.hwnd)) return false;
    switch (msg.message) {
    case WM_KEYDOWN: {
        if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0) return false;
        if (msg.wParam == VK_TAB) {
            SelectNext(GetKeyState(VK_SHIFT) >= 0);
            return true;
        }
        if (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE) return false;
        TControl* focused = FocusedControl();
        // An open drop-down list takes the key and only closes.
        if (focused && focused->WantsKey(msg.wParam)) return false;
        if (msg.wParam == VK_ESCAPE) {
            ControlWith(lfCancel).Click();
        } else if (focused && focused->TakesEnter()) {
            focused->Click();
        } else {
            TControl& target = ControlWith(lfDefault);
            if (target.CanFocus()) target.Click();
        }
        return true;
    }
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

TControl* TVessarin::FocusedControl() {
    for (const TControlDef& row : kLayout)
        if (row.control(*this).Focused()) return &row.control(*this);
    return nullptr;
}

bool TVessarin::DialogChar(char key) {
    // Accelerators ignore letter case, by the locale's upper-case table.
    auto upper = [](char c) { return UpperCaseTable[static_cast<unsigned char>(c)]; };
    // In stored order, where the labels come before the buttons; the first control
    // that answers the letter takes it.
    for (const TControlDef& row : kLayout) {
        TControl& control = row.control(*this);
        char accelerator = control.Accelerator();
        if (accelerator && upper(accelerator) == upper(key)) {
            control.Accelerate();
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
    int count = static_cast<int>(tabOrder_.size());
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (tabOrder_[i]->Focused()) current = i;
    for (int step = 1; step <= count; ++step) {
        int start = current < 0 ? (forward ? -1 : count) : current;
        int i = ((start + (forward ? step : -step)) % count + count) % count;
        TControl* c = tabOrder_[i];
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
    LoadMRUList(RegistryStore(), box, TRootKey::CurrentUser, kRecentKey);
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
    EnsureApartment();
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
    UniqueHDROP guard(drop);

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
