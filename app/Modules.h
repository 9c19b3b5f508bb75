// The program's modules start in a fixed order and stop in reverse; a start-up step
// may halt the program, and then only the modules that have begun are stopped.
#pragma once

#include <cstddef>

struct TModule {
    const char* name;
    bool (*initialize)(); // false: halt the program
    void (*finalize)();
};

// Starts the modules in order and counts in begun those whose start-up step has
// begun. False when a module asked to halt.
template <std::size_t N> bool StartModules(const TModule (&modules)[N], std::size_t& begun) {
    for (begun = 0; begun < N;) {
        const TModule& m = modules[begun++];
        if (m.initialize && !m.initialize()) return false;
    }
    return true;
}

template <std::size_t N> void StopModules(const TModule (&modules)[N], std::size_t begun) {
    while (begun > 0) {
        const TModule& m = modules[--begun];
        if (m.finalize) m.finalize();
    }
}
