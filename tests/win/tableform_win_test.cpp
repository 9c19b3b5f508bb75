// A form of the Win32 layer made from a table of four rows, with nothing of the
// program: the layer's form works any window from its rows.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "StrMan.h"
#include "Fonts.h"
#include "TableForm.h"
#include "Text.h"

namespace {

// What the form reports to the application that made it, as a record.
struct TReports {
    std::vector<std::string> errors;
    int closed = 0;
};

class TNameForm : public TTableForm {
  public:
    void Create() override;
    TLabel lblName;
    TEdit txtName;
    TButton cmdOk;
    TButton cmdCancel;

    void cmdOkClick() {
        ++okClicks;
        if (failOk) throw std::runtime_error("The name is taken.");
    }
    void cmdCancelClick() { Close(); }
    int okClicks = 0;
    bool failOk = false;
};

constexpr TFormDesign kNameDesign{
    .className = "TNameForm",
    .caption = "Name",
    .icon = nullptr,
    .clientWidth = 200,
    .clientHeight = 80,
    // A face that no system has, then the one the form must take.
    .fontFaces = "No Such Face;Tahoma",
    .fontHeight = "11",
    .smallFontHeight = "9",
    .designTextHeight = 13,
    .glyph = nullptr,
    .glyphMargin = 0,
};

// clang-format off
constexpr TControlDef<TNameForm> kNameRows[] = {
    table::Row<&TNameForm::lblName>("lblName", 8, 10, 40, 13, "&Name:", lfAutoSize, -1, 0, nullptr, nullptr, &table::MemberOf<&TNameForm::txtName>::WinControl),
    table::Row<&TNameForm::txtName>("txtName", 60, 6, 130, 21, "", lfNone, 0, 201, nullptr, nullptr, nullptr),
    table::Row<&TNameForm::cmdOk>("cmdOk", 20, 44, 75, 25, "&OK", lfDefault, 1, 202, nullptr, &TNameForm::cmdOkClick, nullptr),
    table::Row<&TNameForm::cmdCancel>("cmdCancel", 105, 44, 75, 25, "Cancel", lfCancel, 2, 203, nullptr, &TNameForm::cmdCancelClick, nullptr),
};
// clang-format on

void TNameForm::Create() {
    CreateFromTable(kNameDesign, *this, kNameRows);
    Show();
}

class TableFormTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!StringManager) StrManInitialize(CharUpperBlock);
    }
    void SetUp() override {
        form_.SetEvents({[this] {
                             try {
                                 throw;
                             } catch (const std::exception& e) {
                                 reports_.errors.push_back(e.what());
                             }
                         },
                         [this](TForm&) { ++reports_.closed; }, nullptr});
        form_.Create();
        SetForegroundWindow(form_.Handle());
        Pump();
    }
    void TearDown() override {
        form_.DestroyHandle();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // The message loop of an application: the form sees each message first.
    void Pump() {
        for (int round = 0; round < 5; ++round) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (form_.Handle() && form_.PreTranslateMessage(msg)) continue;
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            Sleep(10);
        }
    }
    void Key(UINT vk, bool shift = false) {
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        PostMessageA(GetFocus(), WM_KEYDOWN, vk, 1);
        PostMessageA(GetFocus(), WM_KEYUP, vk, 0xC0000001);
        Pump();
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
    }
    void Letter(char letter, bool alt) {
        PostMessageA(GetFocus(), alt ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(letter),
                     alt ? 1 | (1 << 29) : 1);
        Pump();
    }

    TReports reports_;
    TNameForm form_;
};

TEST_F(TableFormTest, TheFontIsTheFirstInstalledFaceOfItsListAtItsHeight) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form_.txtName.Handle(), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, L"Tahoma");
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_FALSE(FontInstalled(L"No Such Face"));
    EXPECT_TRUE(FontInstalled(L"Tahoma"));
    EXPECT_EQ(FontFaces(" Yu Gothic UI;Meiryo UI ;;MS UI Gothic"),
              (std::vector<std::wstring>{L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"}));
    EXPECT_EQ(FontFaces("Tahoma"), std::vector<std::wstring>{L"Tahoma"});
    EXPECT_TRUE(FontFaces("").empty());
}

TEST_F(TableFormTest, TabFollowsTheRowsTabOrderBothWays) {
    form_.txtName.SetFocus();
    TWinControl* const forward[] = {&form_.cmdOk, &form_.cmdCancel, &form_.txtName};
    for (TWinControl* next : forward) {
        Key(VK_TAB);
        EXPECT_EQ(GetFocus(), next->Handle()) << next->Name();
    }
    Key(VK_TAB, true);
    EXPECT_EQ(GetFocus(), form_.cmdCancel.Handle());
}

TEST_F(TableFormTest, ALabelsAcceleratorFocusesItsFieldWhichItNames) {
    EXPECT_EQ(GetWindow(form_.txtName.Handle(), GW_HWNDPREV), form_.lblName.Handle());
    static const struct {
        const char* how;
        bool alt;
        char letter;
    } cases[] = {{"Alt+N", true, 'n'}, {"N on a focused button", false, 'N'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        form_.cmdCancel.SetFocus();
        Letter(c.letter, c.alt);
        EXPECT_EQ(GetFocus(), form_.txtName.Handle());
    }
    EXPECT_EQ(form_.okClicks, 0);
}

TEST_F(TableFormTest, EnterClicksTheDefaultButtonOrTheFocusedOne) {
    form_.txtName.SetFocus();
    Key(VK_RETURN);
    EXPECT_EQ(form_.okClicks, 1);
    form_.cmdCancel.SetFocus();
    Key(VK_RETURN);
    EXPECT_EQ(form_.okClicks, 1);
    EXPECT_EQ(reports_.closed, 1) << "the focused button took Enter";
}

TEST_F(TableFormTest, EscClicksTheCancelButtonAndTheFormReportsItsEnd) {
    form_.txtName.SetFocus();
    Key(VK_ESCAPE);
    EXPECT_EQ(form_.Handle(), nullptr);
    EXPECT_EQ(reports_.closed, 1);
    EXPECT_EQ(form_.okClicks, 0);
}

TEST_F(TableFormTest, AnErrorInAHandlerIsReportedAndTheFormGoesOn) {
    form_.failOk = true;
    SendMessageA(form_.cmdOk.Handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(form_.okClicks, 1);
    EXPECT_EQ(reports_.errors, std::vector<std::string>{"The name is taken."});
    EXPECT_TRUE(IsWindow(form_.Handle()));
}

} // namespace
