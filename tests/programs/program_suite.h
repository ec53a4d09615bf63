// One black-box suite for the three programs: the headless program, the Linux
// desktop program on a private Xvfb and the Windows program under Wine (a Wine
// prefix and an Xvfb of the test's own). Each case is written once and runs on
// every build that this test binary was given, as real processes started the
// way a printer's software starts them; what it asserts is what every build
// must show alike: the log, the window trace, exit codes, files.
//
// Adding a case:
//   - Write TEST_P(ProgramSuite, WhatHappens) { ... } in a file of this folder
//     (tests/programs/*_test.cpp, picked up by the build); it runs on each build.
//   - Start with startResident() or launch(); wait with eventually(), whose
//     timeout is given as the headless program needs it and scaled per build
//     (Build::timeScale), so never compare wall times.
//   - Act as a user through user() (clicks and keys, the same words on every
//     build); read the outcome from the trace (shown(), traceHas()) and the log.
//   - Where a build cannot show a thing at all (a fifo on Windows), say so with
//     a table row that names the builds it holds for, or GTEST_SKIP() << why.
//   - A fixture of a case's own derives from ProgramSuite and is instantiated
//     with ASSISTANT_ON_EVERY_BUILD(ItsName).
#pragma once

#include "programs/program_builds.h"
#include "programs/user.h"

#include "e2e/x_server.h"
#include "process/program_fixture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace assistant::testing {

class ProgramSuite : public ProgramFixture, public ::testing::WithParamInterface<Build> {
protected:
    ProgramSuite();
    void SetUp() override;
    void TearDown() override;

    const Build& build() const { return GetParam(); }
    // A time that the headless program needs, as this build needs it.
    std::chrono::milliseconds within(std::chrono::milliseconds headless) const { return headless * build().timeScale; }
    bool eventually(const std::function<bool()>& condition,
                    std::chrono::milliseconds headless = std::chrono::seconds(10)) {
        return waitFor(condition, within(headless));
    }
    std::optional<int> waitEnd(pid_t pid, std::chrono::milliseconds headless = std::chrono::seconds(10)) {
        return waitExit(pid, within(headless));
    }
    std::optional<int> runToEnd(const std::vector<std::string>& arguments) { return waitEnd(launch(arguments)); }

    // Starts the resident instance and waits until it has carried its command out.
    pid_t startResident(const std::vector<std::string>& arguments = {});
    bool shown(const std::string& window, const std::string& title) const;
    // How often the log shows this command carried out.
    int carriedOut(const std::string& command) const;
    bool eachCarriedOutOnce(const std::string& prefix, int count) const;
    // The window trace without process ids and exits: what a user saw happen, in order.
    std::vector<TraceEvent> windowEvents() const;

    User& user() { return *user_; }

    std::unique_ptr<XServer> x;  // the desktop builds' screen

private:
    void setUpWine();
    std::unique_ptr<User> user_;
};

}  // namespace assistant::testing

#define ASSISTANT_ON_EVERY_BUILD(Fixture)                                                          \
    INSTANTIATE_TEST_SUITE_P(Builds, Fixture, ::testing::ValuesIn(::assistant::testing::programBuilds()), \
                             [](const auto& info) { return std::string(info.param.name); })
