// The keyboard of a form with stand-ins for its controls: which control Tab, Enter, Esc
// and the accelerators reach, and what input the form holds back while it waits.
#include "Density.h"
#include "DialogKeys.h"
#include "Fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A control as the keyboard sees it; the focus is one of them, or none.
class TStandIn : public TControl {
  public:
    struct TTraits {
        const char* name;
        const wchar_t* caption; // its accelerator, as a caption shows it
        bool canFocus = true;   // shown and enabled
        bool tabStop = true;
        bool button = false; // takes Enter and letters without Alt
        HWND handle = nullptr;
    };
    explicit TStandIn(const TTraits& traits) : traits_(traits) {}
    TKind Kind() const override { return TKind::Button; }
    bool Windowed() const override { return traits_.handle != nullptr; }
    HWND Handle() const override { return traits_.handle; }
    bool CanFocus() const override { return traits_.canFocus; }
    bool Focused() const override { return focus == this; }
    void SetFocus() override { focus = this; }
    bool TabStop() const override { return traits_.tabStop; }
    wchar_t Accelerator() const override {
        return traits_.canFocus ? AcceleratorOf(traits_.caption) : 0;
    }
    void Accelerate() override { log += std::string("accelerate ") + traits_.name + ";"; }
    void Click() override { log += std::string("click ") + traits_.name + ";"; }
    bool TakesEnter() const override { return traits_.button; }
    bool LettersAccelerate() const override { return traits_.button; }
    bool WantsKey(WPARAM key) const override {
        return dropped && (key == VK_RETURN || key == VK_ESCAPE);
    }

    static inline TControl* focus = nullptr;
    static inline std::string log;
    bool dropped = false; // an open drop-down list

  private:
    TTraits traits_;
};

HWND FakeWindow(int n) {
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1000 + n));
}

// A form's controls in stored order, as a launcher window has them: a label before its
// box, a box outside the Tab order, a hidden one, a disabled default button.
class DialogKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TStandIn::focus = nullptr;
        TStandIn::log.clear();
        keys.SetControls({&label, &box, &list, &check, &hidden, &open, &run, &close},
                         {&list, &check, &hidden, &open, &run, &close, &box}, &open, &close);
    }
    std::string Key(UINT message, WPARAM key, TModifiers modifiers = {}) {
        TStandIn::log.clear();
        const bool handled = keys.Key(message, key, modifiers);
        return (handled ? "handled;" : "passed;") + TStandIn::log;
    }
    const char* FocusName() const {
        for (const TStandIn* c : {&label, &box, &list, &check, &hidden, &open, &run, &close})
            if (TStandIn::focus == c)
                return c == &label    ? "label"
                       : c == &box    ? "box"
                       : c == &list   ? "list"
                       : c == &check  ? "check"
                       : c == &hidden ? "hidden"
                       : c == &open   ? "open"
                       : c == &run    ? "run"
                                      : "close";
        return "none";
    }

    TStandIn label{{"label", L"Path to &Access:", true, false}};
    TStandIn box{{"box", L"", true, false, false, FakeWindow(1)}};
    TStandIn list{{"list", L"", true, true, false, FakeWindow(2)}};
    TStandIn check{{"check", L"&Exclusive", true, true, true, FakeWindow(3)}};
    TStandIn hidden{{"hidden", L"&Hidden", false, true, true, FakeWindow(4)}};
    TStandIn open{{"open", L"&Open", false, true, true, FakeWindow(5)}};
    TStandIn run{{"run", L"Run &Access", true, true, true, FakeWindow(6)}};
    TStandIn close{{"close", L"&Close", true, true, true, FakeWindow(7)}};
    TDialogKeys keys;
};

TEST_F(DialogKeysTest, TabAndShiftTabSkipWhatCannotTakeTheFocus) {
    static const struct {
        bool shift;
        const char* focus;
    } steps[] = {
        // From nothing: the first that can take it; hidden, disabled and no tab stop are
        // passed over; and round again.
        {false, "list"}, {false, "check"}, {false, "run"},  {false, "close"}, {false, "list"},
        {true, "close"}, {true, "run"},    {true, "check"}, {true, "list"},   {true, "close"},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(Key(WM_KEYDOWN, VK_TAB, {false, false, step.shift}), "handled;");
        EXPECT_STREQ(FocusName(), step.focus) << (step.shift ? "Shift+Tab" : "Tab");
    }
    // With Alt or Ctrl, Tab is not the form's.
    EXPECT_EQ(Key(WM_KEYDOWN, VK_TAB, {true, false, false}), "passed;");
    EXPECT_EQ(Key(WM_KEYDOWN, VK_TAB, {false, true, false}), "passed;");
    EXPECT_STREQ(FocusName(), "close");
}

TEST_F(DialogKeysTest, EnterAndEsc) {
    static const struct {
        const char* what;
        TStandIn* focus;
        bool enabledDefault, dropped;
        WPARAM key;
        const char* result;
    } cases[] = {
        {"Enter in a box: the default button", &list, true, false, VK_RETURN,
         "handled;click open;"},
        {"Enter with the default button disabled: nothing", &list, false, false, VK_RETURN,
         "handled;"},
        {"Enter on a button: that one", &run, true, false, VK_RETURN, "handled;click run;"},
        {"Esc: the cancel button", &check, true, false, VK_ESCAPE, "handled;click close;"},
        {"Enter while the list is open: the list's", &list, true, true, VK_RETURN, "passed;"},
        {"Esc while the list is open: the list's", &list, true, true, VK_ESCAPE, "passed;"},
        {"another key", &list, true, false, 'X', "passed;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TStandIn enabledOpen{{"open", L"&Open", c.enabledDefault, true, true, FakeWindow(5)}};
        keys.SetControls({&label, &box, &list, &check, &enabledOpen, &run, &close},
                         {&list, &check, &enabledOpen, &run, &close, &box}, &enabledOpen, &close);
        c.focus->SetFocus();
        c.focus->dropped = c.dropped;
        EXPECT_EQ(Key(WM_KEYDOWN, c.key), c.result);
        c.focus->dropped = false;
    }
}

// Accelerators in every form the tables use: a Latin letter, a Greek, Cyrillic, Arabic or
// Hebrew one, and the Latin letter in parentheses after a text in Japanese, Chinese,
// Korean, Thai and Hindi; letter case does not count. The first control in stored order
// that answers a letter takes it: a label before a button of the same letter.
TEST_F(DialogKeysTest, AcceleratorsInEveryFormOfTheTables) {
    static const struct {
        const wchar_t* caption;
        wchar_t typed;
        bool taken;
    } cases[] = {
        {L"&Close", L'c', true},
        {L"&Close", L'C', true},
        {L"\u039a\u03bb\u03b5\u03af&\u03c3\u03b9\u03bc\u03bf", L'\u03a3', true}, // Greek
        {L"&\u0417\u0430\u043a\u0440\u044b\u0442\u044c", L'\u0437', true},       // Russian
        {L"&\u0625\u063a\u0644\u0627\u0642", L'\u0625', true},                   // Arabic
        {L"&\u05e1\u05d2\u05d5\u05e8", L'\u05e1', true},                         // Hebrew
        {L"\u9589\u3058\u308b(&C)", L'c', true},                                 // Japanese
        {L"\u0e1b\u0e34\u0e14(&C)", L'C', true},                                 // Thai
        {L"&Close", L'x', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed U+" << std::hex << int(c.typed));
        TStandIn button{{"button", c.caption, true, true, true, FakeWindow(8)}};
        keys.SetControls({&box, &button}, {&box, &button}, nullptr, nullptr);
        EXPECT_EQ(Key(WM_SYSCHAR, c.typed), c.taken ? "handled;accelerate button;" : "passed;");
    }
    // The label comes first in stored order: Alt+A is its, not Run Access's.
    SetUp();
    EXPECT_EQ(Key(WM_SYSCHAR, L'a'), "handled;accelerate label;");
    // A disabled control answers no letter.
    EXPECT_EQ(Key(WM_SYSCHAR, L'o'), "passed;");
}

TEST_F(DialogKeysTest, LettersWithoutAltOnlyWhileAButtonHasTheFocus) {
    list.SetFocus();
    EXPECT_EQ(Key(WM_CHAR, L'e'), "passed;") << "a letter typed into a box";
    check.SetFocus();
    EXPECT_EQ(Key(WM_CHAR, L'e'), "handled;accelerate check;");
    EXPECT_EQ(Key(WM_CHAR, L'z'), "passed;");
}

TEST_F(DialogKeysTest, WhileWaitingOnlyTheCancelControlTakesInput) {
    static const struct {
        const char* what;
        UINT message;
        WPARAM key;
        HWND target;
        bool held;
    } cases[] = {
        {"a letter into a box", WM_CHAR, L'x', FakeWindow(2), true},
        {"a key in a box", WM_KEYDOWN, 'X', FakeWindow(2), true},
        {"Enter in a box", WM_KEYDOWN, VK_RETURN, FakeWindow(2), true},
        {"Tab", WM_KEYDOWN, VK_TAB, FakeWindow(2), true},
        {"Esc anywhere", WM_KEYDOWN, VK_ESCAPE, FakeWindow(2), false},
        {"Space on the cancel button", WM_KEYDOWN, VK_SPACE, FakeWindow(7), false},
        {"Space on the cancel button, its character", WM_CHAR, L' ', FakeWindow(7), false},
        {"another button's accelerator", WM_SYSCHAR, L'e', FakeWindow(2), true},
        {"the cancel button's accelerator", WM_SYSCHAR, L'c', FakeWindow(2), false},
        {"a click on a button", WM_LBUTTONDOWN, 0, FakeWindow(6), true},
        {"a click on the form", WM_LBUTTONUP, 0, nullptr, true},
        {"the wheel", WM_MOUSEWHEEL, 0, FakeWindow(2), true},
        {"a click on the cancel button", WM_LBUTTONDOWN, 0, FakeWindow(7), false},
        {"the mouse moving", WM_MOUSEMOVE, 0, FakeWindow(6), false},
        {"the title bar", WM_NCLBUTTONDOWN, HTCAPTION, nullptr, false},
        {"Alt+F4", WM_SYSKEYDOWN, VK_F4, FakeWindow(2), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys.HeldBack(c.message, c.key, c.target), c.held) << c.what;
}

// The window font is the first face of its language's list that is installed: here the
// second and the third of the list are.
TEST(DensityFont, FirstInstalledFaceOfTheList) {
    ASSERT_FALSE(FontInstalled(L"Quillora No Such Face"));
    ASSERT_TRUE(FontInstalled(L"Tahoma"));
    ASSERT_TRUE(FontInstalled(L"DejaVu Sans"));
    TDensity density;
    density.ChooseFont("Quillora No Such Face; Tahoma ;DejaVu Sans", 11, 9, 13);
    EXPECT_EQ(density.Face(), L"Tahoma");
    density.ChooseFont("Quillora No Such Face;DejaVu Sans;Tahoma", 11, 9, 13);
    EXPECT_EQ(density.Face(), L"DejaVu Sans");
    // None installed: the first named, which the system replaces as it can.
    density.ChooseFont("Quillora No Such Face;Quillora Nor This", 11, 9, 13);
    EXPECT_EQ(density.Face(), L"Quillora No Such Face");
}

} // namespace
