// The builds of the program that this test binary runs, as its build folder gave them.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace assistant::testing {

enum class BuildKind { Headless, Desktop, Windows };

struct Build {
    BuildKind kind;
    const char* name;
    int timeScale;  // how many times longer than the headless program a step may take
    std::filesystem::path program;

    bool onScreen() const { return kind != BuildKind::Headless; }
    bool linuxServices() const { return kind != BuildKind::Windows; }
};

inline void PrintTo(const Build& build, std::ostream* out) { *out << build.name; }

std::vector<Build> programBuilds();

}  // namespace assistant::testing
