// The Windows program as real processes under Wine, in the Wine session of the
// Windows build folder (its prefix and its private Xvfb; tools/wine-run).
#pragma once

#include "process/program_fixture.h"

#include <string>
#include <vector>

namespace assistant::testing {

class WineProgramFixture : public ProgramFixture {
protected:
    explicit WineProgramFixture(bool logging = true) : ProgramFixture(ASSISTANT_WINDOWS_EXE, logging) {}
    void SetUp() override;

    // Runs a Windows tool of the session (reg, for instance) and gives what it printed.
    std::string runTool(const std::vector<std::string>& arguments) const;
};

}  // namespace assistant::testing
