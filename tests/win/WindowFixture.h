// Drives the launcher window inside the test process: a fresh window per test, the
// program's keys cleared first, message boxes and dialogs recorded and dismissed by a
// watcher thread.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Driver.h"
#include "RawRegistry.h"
#include "mainUnit.h"

// One message box or dialog that the watcher saw, its texts read in UTF-16 and kept
// in UTF-8, whatever the process code page.
struct TSeenBox {
    std::string caption;
    std::string text; // the static control 0xFFFF of a message box
};

// The window's text as Windows holds it, in UTF-16.
std::wstring WideWindowText(HWND hwnd);

// Finds top-level dialogs of this process and closes them with the given command,
// after recording them; runs until destroyed.
class TBoxWatcher {
  public:
    TBoxWatcher();
    ~TBoxWatcher();
    std::vector<TSeenBox> Seen();
    void Clear();
    // Called on the watcher thread for each dialog before it is closed; it may
    // fill in fields of the dialog. Returns the command to close it with.
    void SetHandler(std::function<int(HWND dialog)> handler);

  private:
    void Run();
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<TSeenBox> seen_;
    std::function<int(HWND)> handler_;
    std::thread thread_;
};

// A temporary folder that is removed with its files afterwards.
class TTempDir {
  public:
    const std::string& Path() const { return folder_.Path(); }
    // Creates a file of the given size inside the folder; returns its full path.
    std::string MakeFile(const std::string& name, size_t size = 0) const;
    std::string MakeDir(const std::string& name) const;
    // Creates a file of the given size in a folder of the given name (none when
    // empty); names in any script. Returns the file's full path.
    std::wstring MakeWideFile(const std::wstring& folder, const std::wstring& name,
                              size_t size = 0) const;

  private:
    e2e::TTempFolder folder_;
};

// The pixels of a fresh 32-bit bitmap of that size, row after row, once draw has drawn
// into it.
std::vector<DWORD> PixelsDrawn(int width, int height, const std::function<void(HDC)>& draw);

// A child window's rectangle in its parent's client area.
RECT RectInParent(HWND child);

// A drop as the shell hands it over: DROPFILES, then the paths in UTF-16, each ended
// by a zero, and one more zero. The window releases it.
HGLOBAL MakeDrop(const std::vector<std::wstring>& paths);

// Sets a file's last-write time to the given local time.
void SetLastWriteLocal(const std::wstring& path, const SYSTEMTIME& local);
// The summary line the user's locale gives for that time and the size text, made
// with the W calls of the system, in UTF-16.
std::wstring ExpectedSummary(const SYSTEMTIME& local, const std::wstring& sizeText);
// The same in another language, whose word for the size is given.
std::wstring ExpectedSummary(const SYSTEMTIME& local, const std::wstring& sizeWord,
                             const std::wstring& sizeText);
// The user's thousands and decimal separators, in UTF-16.
std::wstring UserThousandSeparator();
std::wstring UserDecimalSeparator();

// What a file-open dialog showed when it opened, and how often one came.
struct TDialogVisit {
    int count = 0;
    std::string folder;      // UTF-8
    std::string filterShown; // UTF-8
};

class WindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Creates the window as the program does and lets it settle.
    TVessarin& Open();
    // The same with a window of a class derived from the program's.
    TVessarin& Open(std::unique_ptr<TVessarin> form);
    // Handles what is waiting in the queue, several times, so that posted messages
    // and their follow-ups are all done, and then until the window's look-ups of files
    // have answered, unless the test holds them (holdsLookUps_).
    void Pump();
    void Close();
    bool WindowExists() const { return form_ && form_->Handle() && IsWindow(form_->Handle()); }

    // Keys as the message loop sees them, to whichever control has the focus.
    void Key(UINT vk, bool shift = false);
    // A character as the keyboard layout gives it, in UTF-16.
    void AltKey(wchar_t letter);
    void Char(wchar_t c);
    // Characters typed one by one, UTF-16 code units as the keyboard gives them.
    void TypeInto(HWND edit, const std::wstring& text);
    void TypeInto(HWND edit, const std::string& utf8) { TypeInto(edit, Utf16Of(utf8)); }
    // A mouse message at a point of the form's client area, delivered as the system
    // delivers it: to the window that holds the mouse capture, else to the control
    // under the point, else to the form, in that window's own coordinates.
    void Mouse(UINT msg, WPARAM keys, POINT formPoint);

    // Clicks a browse button as the mouse does; the file-open dialog that runs inside the
    // click is worked by the watcher thread: the filter at index filter picked first (-1:
    // left as it is), then pick typed into its name field and confirmed (empty: the
    // dialog is cancelled).
    TDialogVisit Browse(TSpeedButton& button, const std::wstring& pick, int filter = -1);

    // A label in the window font measures and paints exactly as the given UTF-16 text
    // does when the system draws it, left-aligned at the label's place.
    void ExpectLabelShows(TLabel& label, const std::wstring& text);

    std::unique_ptr<TVessarin> form_;
    static TBoxWatcher* watcher_;
    // The test holds the window's look-ups itself: Pump does not wait for their answers.
    bool holdsLookUps_ = false;
};
