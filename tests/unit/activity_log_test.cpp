/*
 * Checks what writeLog() appends to the log, using fake services that stand in for the files and
 * the clock. The log must exist beforehand, which is why the cases that expect a line call
 * enableLog() first. The result says whether the log was found, not whether the line was written.
 */
#include "base/activity_log.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace assistant {
namespace {

class ActivityLog : public ::testing::Test {
protected:
    // Must stay above program, which is built from it.
    testing::FakeServices sys;
    const Program program{sys, takeProgramLocation(sys)};
};

TEST_F(ActivityLog, IsNeverCreated) {
    EXPECT_FALSE(writeLog(program, "Start Assistant"));
    // count() looks without inserting, whereas files[...] would create the entry being tested for.
    EXPECT_FALSE(sys.files.count(sys.logPath()));
}

TEST_F(ActivityLog, AppendsOneStampedLinePerCall) {
    sys.enableLog();
    sys.fakeClock.set({2026, 12, 20, 14, 5, 9});
    EXPECT_TRUE(writeLog(program, "Start Assistant"));
    EXPECT_TRUE(writeLog(program, ""));
    EXPECT_EQ(sys.files[sys.logPath()], "12/20/2026 2:05:09 PM  -  Start Assistant\r\n12/20/2026 2:05:09 PM  -  \r\n");
}

TEST_F(ActivityLog, LineEndsInTheTextDoNotStartALineOfTheirOwn) {
    sys.enableLog();
    writeLog(program, "a\nEnd Assistant");
    writeLog(program, "b\r\nc\rd");
    // Every CR and every LF turns into one space, so a CR LF pair leaves two.
    EXPECT_EQ(sys.logTexts(), (std::vector<std::string>{"a End Assistant", "b  c d"}));
    EXPECT_EQ(std::count(sys.files[sys.logPath()].begin(), sys.files[sys.logPath()].end(), '\n'), 2);
}

TEST_F(ActivityLog, WritesTheDateAloneAtMidnight) {
    sys.enableLog();
    sys.fakeClock.set({2026, 12, 21, 0, 0, 0});
    writeLog(program, "x");
    sys.fakeClock.set({2026, 12, 21, 0, 0, 1});
    writeLog(program, "y");
    // The time is dropped at exactly 0:00:00 only; one second later it is back as 12:00:01 AM.
    EXPECT_EQ(sys.files[sys.logPath()], "12/21/2026  -  x\r\n12/21/2026 12:00:01 AM  -  y\r\n");
}

TEST_F(ActivityLog, AFileThatCannotBeWrittenStillCountsAsFound) {
    sys.enableLog();
    sys.readOnly.insert(sys.logPath());
    EXPECT_TRUE(writeLog(program, "lost"));
    EXPECT_EQ(sys.files[sys.logPath()], "");
}

TEST_F(ActivityLog, AHiddenFileCountsAsMissing) {
    sys.enableLog();
    sys.hidden.insert(sys.logPath());
    EXPECT_FALSE(writeLog(program, "x"));
}

}  // namespace
}  // namespace assistant
