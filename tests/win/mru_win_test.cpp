// The recent list's shared cases against the prefix's registry.
#include "MRUCases.h"
#include "RawRegistry.h"
#include "Registry.h"

#include <gtest/gtest.h>

namespace {

const char TestRoot[] = "Software\\Corvenna\\QuilloraTest";
const char Key[] = "Software\\Corvenna\\QuilloraTest\\DBMRU";

class MRURegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { DeleteTree(HKEY_CURRENT_USER, TestRoot); }
    void TearDown() override { DeleteTree(HKEY_CURRENT_USER, TestRoot); }

    TListBench Bench() {
        return TListBench{
            RegistryStore(),
            TRootKey::CurrentUser,
            Key,
            [] { DeleteTree(HKEY_CURRENT_USER, Key); },
            [](const std::string& name, const std::string& text) {
                SetSz(HKEY_CURRENT_USER, Key, name, text);
            },
            [](const std::string& name) { SetDword(HKEY_CURRENT_USER, Key, name, 1); },
            nullptr};
    }
};

TEST_F(MRURegistryTest, WorkedExampleWithAMaximumOfThree) {
    RunWorkedExample(Bench());
}
TEST_F(MRURegistryTest, TwentyFirstEntryReusesTheOldestLetter) {
    RunTwentyOne(Bench());
}
TEST_F(MRURegistryTest, EntriesCompareIgnoringOnlyTheCaseOfAToZ) {
    RunAddCases(Bench(), CaseFoldingCases);
}
TEST_F(MRURegistryTest, OddStoredStates) {
    RunAddCases(Bench(), OddStateCases);
}
TEST_F(MRURegistryTest, FullListWhoseOldestFreesNoLetter) {
    RunAddCases(Bench(), FullListCases);
}
TEST_F(MRURegistryTest, DwordValuesRaiseAndLeaveWhatWasDone) {
    RunAddCases(Bench(), NonStringCases);
}
TEST_F(MRURegistryTest, LoadFillsTheBoxFromTheList) {
    RunLoadCases(Bench());
}

TEST_F(MRURegistryTest, FirstAddCreatesTheKeyWithItsParents) {
    AddToMRUList(RegistryStore(), TRootKey::CurrentUser, Key, 20, "C:\\orders.mdb");
    EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, Key, "a").bytes, std::string("C:\\orders.mdb\0", 14));
    EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, Key, "MRUList").type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, Key, "MRUList").bytes, std::string("a\0", 2));
}

} // namespace
