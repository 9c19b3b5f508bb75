#include "../../app/Modules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string trace;
bool haltAt = false; // the third module asks to halt

bool StartA() {
    return trace += "+a", true;
}
bool StartB() {
    return trace += "+b", true;
}
bool StartC() {
    return trace += "+c", !haltAt;
}
void StopA() {
    trace += "-a";
}
void StopB() {
    trace += "-b";
}
void StopC() {
    trace += "-c";
}

const TModule modules[] = {
    {"a", StartA, StopA}, {"none", nullptr, nullptr}, {"b", StartB, StopB},
    {"c", StartC, StopC}, {"d", StartA, StopA},
};

TEST(Modules, StartInOrderAndStopInReverse) {
    static const struct {
        bool halt;
        bool started;
        const char* expected;
    } cases[] = {
        {false, true, "+a+b+c+a|-a-c-b-a"},
        // A halt in a start-up step stops that module and those before it, not those after.
        {true, false, "+a+b+c|-c-b-a"},
    };
    for (const auto& c : cases) {
        trace.clear();
        haltAt = c.halt;
        std::size_t begun = 0;
        EXPECT_EQ(StartModules(modules, begun), c.started);
        trace += "|";
        StopModules(modules, begun);
        EXPECT_EQ(trace, c.expected);
    }
}

} // namespace
