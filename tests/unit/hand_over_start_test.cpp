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
            startHandOver(state, [&](bool posted) {
                wholeProgramAsked = true;
                postedBefore = posted;
                if (wholeProgramFails) throw std::runtime_error("cannot start tarvikmon-resident: gone");
                sys.endProcess(0);  // the exec: the process goes on as the whole program
            });
        });
    }
    bool wholeProgramAsked = false;
    bool postedBefore = false;
};

TEST_F(HandOverStart, OnlyAPlainLaterStartIsFinishedWithoutTheWholeProgram) {
    struct Case {
        const char* what;
        bool resident, logging;
        std::string commandLine;
        bool goneAfterPost;
        bool posted, wholeProgram;
    };
    const Case cases[] = {
        {"plain later start", true, false, " E01 G:\\ ", false, true, false},
        {"no resident", false, false, "E01", false, false, true},
        {"a line to log", true, true, "E01", false, false, true},
        {"a command to decode", true, false, "E01 \xc4", false, false, true},
        // The resident may have looked at the mailbox for the last time before the post.
        {"the resident gone after the post", true, false, " E01 G:\\ ", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sys.markers.clear();
        sys.files.clear();
        wholeProgramAsked = postedBefore = false;
        if (c.resident) sys.markers.insert("tarvikmon");
        if (c.logging) sys.enableLog();
        if (c.goneAfterPost) sys.onPosted = [this] { sys.markers.clear(); };
        EXPECT_EQ(handOver(c.commandLine), 0);
        EXPECT_EQ(wholeProgramAsked, c.wholeProgram);
        EXPECT_EQ(postedBefore, c.posted && c.wholeProgram) << "the whole program is told what was posted";
        EXPECT_EQ(sys.files.count(kMailboxPath), c.posted ? 1u : 0u) << "nothing posted before the whole program";
        if (c.posted) {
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

// Its command waits for the next resident: tried again, it would run twice.
TEST_F(HandOverStart, AStartWhoseCommandWasPostedHasHandedItOverEvenWhenTheWholeProgramCannotStart) {
    sys.markers.insert("tarvikmon");
    sys.onPosted = [this] { sys.markers.clear(); };
    EXPECT_EQ(handOver("E01", true), 0);
    EXPECT_EQ(sys.reported, (std::vector<std::string>{"tarvikmon: cannot start tarvikmon-resident: gone"}));
    EXPECT_EQ(sys.files[kMailboxPath], "|E01");
}

}  // namespace
}  // namespace assistant::testing
