// What the Windows sharing rules add to the service contract: a take deletes
// the file, which a reader's handle denies, and the log is shared for writing.
#include "platform/win32/mailbox_files.h"
#include "platform/win32/plain_files.h"

#include "win32/win32_test_support.h"

namespace assistant::platform::win32 {
namespace {

using test_support::HeldFile;
using test_support::readWholeFile;
using test_support::writeWholeFile;

TEST(MailboxFiles, ATakeWaitsWhileAReaderHoldsTheFile) {
    const test_support::TempFolder folder;
    const std::string path = folder.file("tarvikmon.tmp");
    const std::string kept = folder.file("tarvikmon-batch.tmp");
    writeWholeFile(path, "|A");
    {
        const HeldFile reader(path, GENERIC_READ, FILE_SHARE_READ);
        EXPECT_EQ(tryTakeMailbox(path, kept).status, MailboxStatus::Busy);
    }
    EXPECT_EQ(readWholeFile(path), "|A");
    EXPECT_EQ(tryTakeMailbox(path, kept).bytes, "|A");
}

TEST(PlainFiles, ALineIsAppendedWhileAnotherProcessWritesTheLog) {
    const test_support::TempFolder folder;
    const std::string log = folder.file("tarvikmon.log");
    writeWholeFile(log, "one\r\n");
    {
        const HeldFile other(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE);
        EXPECT_TRUE(appendToExistingFile(log, "two\r\n"));
    }
    EXPECT_EQ(readWholeFile(log), "one\r\ntwo\r\n");
}

}  // namespace
}  // namespace assistant::platform::win32
