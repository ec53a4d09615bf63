// The start of the hand-over program: which starts it finishes itself, and
// that every other one becomes the whole program before anything is done.
#include "support/resident_fixture.h"

#include <stdexcept>

namespace assistant::testing {
namespace {

class HandOverStart : public ResidentFixture {
protected:
    // The exit code, and whether the whole program was asked for.
    std::optional<int> handOver(const std::string& commandLine, bool wholeProgramFails = false) {
        sys.commandLineText = commandLine;
        return ends([&] {
            startHandOver(state, [&] {
                wholeProgramAsked = true;
                if (wholeProgramFails) throw std::runtime_error("cannot start tarvikmon-resident: gone");
                sys.endProcess(0);  // the exec: the process goes on as the whole program
            });
        });
    }
    bool wholeProgramAsked = false;
};

TEST_F(HandOverStart, OnlyAPlainLaterStartIsFinishedWithoutTheWholeProgram) {
    struct Case {
        const char* what;
        bool resident, logging;
        std::string commandLine;
        bool handedOver;
    };
    const Case cases[] = {
        {"plain later start", true, false, " E01 G:\\ ", true},
        {"no resident", false, false, "E01", false},
        {"a line to log", true, true, "E01", false},
        {"a command to decode", true, false, "E01 \xc4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sys.markers.clear();
        sys.files.clear();
        wholeProgramAsked = false;
        if (c.resident) sys.markers.insert("tarvikmon");
        if (c.logging) sys.enableLog();
        EXPECT_EQ(handOver(c.commandLine), 0);
        EXPECT_EQ(wholeProgramAsked, !c.handedOver);
        EXPECT_EQ(sys.files.count(kMailboxPath), c.handedOver ? 1u : 0u) << "nothing posted before the whole program";
        if (c.handedOver) {
            EXPECT_EQ(sys.files[kMailboxPath], "|E01 G:\\");
        }
        EXPECT_EQ(ui, nullptr);
    }
}

TEST_F(HandOverStart, AWholeProgramThatCannotStartFailsTheStartWithOneLineSayingWhy) {
    EXPECT_EQ(handOver("E01", true), 1);
    EXPECT_EQ(sys.reported, (std::vector<std::string>{"tarvikmon: cannot start tarvikmon-resident: gone"}));
    EXPECT_EQ(sys.files.count(kMailboxPath), 0u);
}

}  // namespace
}  // namespace assistant::testing
