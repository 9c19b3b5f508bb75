// The recent list's shared cases, one suite for every store that the test program
// instantiates it with.
#include "MRUCases.h"

TEST_P(RecentListTest, WorkedExampleWithAMaximumOfThree) {
    RunWorkedExample(Bench());
}
TEST_P(RecentListTest, TwentyFirstEntryReusesTheOldestLetter) {
    RunTwentyOne(Bench());
}
TEST_P(RecentListTest, EntriesCompareIgnoringOnlyTheCaseOfAToZ) {
    RunAddCases(Bench(), CaseFoldingCases);
}
TEST_P(RecentListTest, OddStoredStates) {
    RunAddCases(Bench(), OddStateCases);
}
TEST_P(RecentListTest, FullListWhoseOldestFreesNoLetter) {
    RunAddCases(Bench(), FullListCases);
}
TEST_P(RecentListTest, NonStringValuesRaiseAndLeaveWhatWasDone) {
    RunAddCases(Bench(), NonStringCases);
}
TEST_P(RecentListTest, LoadFillsTheBoxFromTheList) {
    RunLoadCases(Bench());
}
