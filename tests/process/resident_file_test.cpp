// The headless program's own case: its user closes the windows through its input file.
#include "program_fixture.h"
#include "test_content.h"

#include <filesystem>

namespace assistant::testing {
namespace {

class ResidentFile : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        writeContent(kContent);
    }
    bool shown(const std::string& window, const std::string& title) {
        return traceHas({{"window", window}, {"event", "shown"}, {"title", title}});
    }
};

// An update or an uninstall replaces or removes the file while the resident runs.
TEST_F(ResidentFile, TheResidentKeepsItsNameWhenItsExecutableIsReplacedOrRemoved) {
    const std::filesystem::path exe = appFolder / name;
    const std::filesystem::path copy = root / "copy";
    launch({});
    ASSERT_TRUE(waitFor([&] { return shown("frmMain", "Welcome"); }));
    std::filesystem::copy_file(exe, copy);
    std::filesystem::remove(exe);
    std::filesystem::copy_file(copy, exe);
    EXPECT_EQ(runToEnd({"E01"}), 0);
    EXPECT_TRUE(waitFor([&] { return shown("frmError", "Paper out"); })) << "the replaced file's post is taken";
    std::filesystem::remove(exe);
    std::filesystem::rename(copy, appFolder / "other");
    act("close frmMain");
    act("close frmError:1");
    EXPECT_TRUE(waitFor([&] { return countLogged("End Assistant") == 1; })) << "the log is still found";
}

}  // namespace
}  // namespace assistant::testing
