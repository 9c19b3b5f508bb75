// The look-ups of files, with a file system that the test holds, as a server that does
// not answer holds it: which look-ups run at once, which wait for a place, and which never
// run. Their answers come to a message-only window of the test. Every thread that the
// look-ups start has ended before a test ends.
#include "LookUps.h"

#include "HeldFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr UINT kAnswer = WM_APP + 1;

// A file of 7 bytes, whatever the path.
TFileFacts SevenBytes(const TPath&) {
    TFileFacts facts;
    facts.attributes = FILE_ATTRIBUTE_NORMAL;
    facts.size = 7;
    return facts;
}

class LookUpsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        THeldFiles::Hold(SevenBytes);
        owner_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(owner_, nullptr);
    }
    void TearDown() override {
        // Every look-up answers; an answer may start one that waited, which answers too.
        THeldFiles::LetAll();
        bool more = true;
        while (more) {
            more = THeldFiles::EndThreads();
            MSG msg;
            while (PeekMessageW(&msg, owner_, kAnswer, kAnswer, PM_REMOVE)) {
                if (lookUps_) lookUps_->Answered(msg.wParam);
                more = true;
            }
        }
        lookUps_.reset();
        DestroyWindow(owner_);
    }
    TLookUps& Make(std::size_t maxRunning, std::size_t perFolder = 2) {
        lookUps_ = std::make_unique<TLookUps>(THeldFiles::Query, maxRunning, perFolder);
        lookUps_->SetOwner(owner_, kAnswer);
        return *lookUps_;
    }
    // Waits until the file system has been asked about that many paths; false when it is
    // not within the time. Meanwhile it takes no answer: only the threads run.
    static bool AskedCount(std::size_t count) {
        for (int waited = 0; waited < 5000; waited += 5) {
            if (THeldFiles::Asked().size() >= count) return THeldFiles::Asked().size() == count;
            Sleep(5);
        }
        return false;
    }
    // Takes the answers that come until the one for the ticket; its facts, or nothing
    // when it does not come within the time or came without any.
    std::optional<std::vector<TFileFacts>> AnswerOf(unsigned ticket) {
        for (int waited = 0; waited < 5000; waited += 5) {
            MSG msg;
            // Answers come in any order; those for other tickets are kept for later.
            while (PeekMessageW(&msg, owner_, kAnswer, kAnswer, PM_REMOVE))
                taken_[static_cast<unsigned>(msg.wParam)] = lookUps_->Answered(msg.wParam);
            if (const auto found = taken_.find(ticket); found != taken_.end()) return found->second;
            Sleep(5);
        }
        return std::nullopt;
    }

    HWND owner_ = nullptr;
    std::unique_ptr<TLookUps> lookUps_;
    std::map<unsigned, std::optional<std::vector<TFileFacts>>> taken_;
};

// Asks above the bound wait for a place, in their order, and each gets its answer.
TEST_F(LookUpsTest, AsksAboveTheBoundWaitForAPlace) {
    TLookUps& lookUps = Make(2);
    const unsigned a = lookUps.Ask({TPath(L"C:\\a\\1.mdb")});
    lookUps.Ask({TPath(L"D:\\b\\2.mdb")});
    const unsigned c = lookUps.Ask({TPath(L"E:\\c\\3.mdb")});
    ASSERT_TRUE(AskedCount(2));
    EXPECT_EQ(lookUps.Running(), 2u);
    EXPECT_FALSE(THeldFiles::WasAsked(L"E:\\c\\3.mdb"));
    THeldFiles::Let(L"C:\\a\\1.mdb");
    const auto first = AnswerOf(a);
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->size(), 1u);
    EXPECT_TRUE(first->front().IsFile());
    EXPECT_EQ(first->front().size, 7u);
    // The place that the answer freed goes to the one that waited.
    ASSERT_TRUE(AskedCount(3));
    EXPECT_EQ(THeldFiles::Asked()[2], L"E:\\c\\3.mdb");
    THeldFiles::Let(L"E:\\c\\3.mdb");
    EXPECT_TRUE(AnswerOf(c).has_value());
}

// A look-up dropped before it started never runs; its answer never comes.
TEST_F(LookUpsTest, DroppedBeforeItStartedNeverRuns) {
    TLookUps& lookUps = Make(1);
    const unsigned a = lookUps.Ask({TPath(L"C:\\a\\1.mdb")});
    const unsigned b = lookUps.Ask({TPath(L"C:\\b\\2.mdb")});
    const unsigned c = lookUps.Ask({TPath(L"C:\\c\\3.mdb")});
    ASSERT_TRUE(AskedCount(1));
    lookUps.Drop(b);
    THeldFiles::Let(L"C:\\a\\1.mdb");
    EXPECT_TRUE(AnswerOf(a).has_value());
    ASSERT_TRUE(AskedCount(2));
    EXPECT_EQ(THeldFiles::Asked()[1], L"C:\\c\\3.mdb");
    THeldFiles::Let(L"C:\\c\\3.mdb");
    EXPECT_TRUE(AnswerOf(c).has_value());
    EXPECT_FALSE(THeldFiles::WasAsked(L"C:\\b\\2.mdb"));
    EXPECT_EQ(lookUps.Waiting(), 0u);
}

// Look-ups left behind on a server that does not answer hold every place; the newest
// text's look-up and a start's checks still run at once, and answer while those wait.
TEST_F(LookUpsTest, DroppedLookUpsThatStillRunHoldNoPlace) {
    TLookUps& lookUps = Make(2);
    const std::vector<std::wstring> gone{L"X:\\data\\o", L"X:\\data\\or", L"X:\\data\\ord"};
    for (const std::wstring& path : gone)
        lookUps.Drop(lookUps.Ask({TPath(path)}));
    // Dropped while it ran, in a folder of its own too.
    lookUps.Drop(lookUps.Ask({TPath(L"Y:\\o")}));
    ASSERT_TRUE(AskedCount(3)) << "the first two in X:\\data\\ and the one in Y:\\";
    const unsigned line = lookUps.Ask({TPath(L"C:\\local\\orders.mdb")});
    const unsigned start =
        lookUps.Ask({TPath(L"C:\\Office\\MSACCESS.EXE"), TPath(L"C:\\local\\orders.mdb")});
    ASSERT_TRUE(AskedCount(5));
    THeldFiles::Let(L"C:\\local\\orders.mdb");
    THeldFiles::Let(L"C:\\Office\\MSACCESS.EXE");
    const auto lineFacts = AnswerOf(line);
    ASSERT_TRUE(lineFacts.has_value());
    EXPECT_TRUE(lineFacts->front().IsFile());
    const auto startFacts = AnswerOf(start);
    ASSERT_TRUE(startFacts.has_value());
    EXPECT_EQ(startFacts->size(), 2u);
    // The third in X:\data\ waits for one of the two there; dropped, it never runs.
    EXPECT_FALSE(THeldFiles::WasAsked(L"X:\\data\\ord"));
}

// In a folder where the server holds look-ups left behind, a new one waits for one of
// them to answer, so that such a server holds only a few threads however many keys
// ask; it then runs.
TEST_F(LookUpsTest, AFolderWithLookUpsLeftBehindTakesOneMoreOnlyWhenOneAnswers) {
    TLookUps& lookUps = Make(8, 2);
    lookUps.Drop(lookUps.Ask({TPath(L"X:\\data\\a")}));
    lookUps.Drop(lookUps.Ask({TPath(L"x:\\DATA\\ab")}));
    const unsigned newest = lookUps.Ask({TPath(L"X:\\data\\abc.mdb")});
    ASSERT_TRUE(AskedCount(2));
    EXPECT_EQ(lookUps.Running(), 2u);
    // The dropped one's answer frees the folder for the newest.
    THeldFiles::Let(L"X:\\data\\a");
    THeldFiles::Let(L"X:\\data\\abc.mdb");
    const auto facts = AnswerOf(newest);
    ASSERT_TRUE(facts.has_value());
    EXPECT_TRUE(facts->front().IsFile());
}

} // namespace
