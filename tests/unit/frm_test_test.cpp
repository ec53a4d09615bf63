/*
 * Checks the console that lists the conditions and starts the program as if one of them had
 * occurred. The list is filled when the console is shown, so content and locale have to be set
 * before that. Choosing an item takes the code out of the item's text and passes it on with the
 * drive, while the two simulator buttons start the program without arguments. Starts are recorded
 * by the fake services, so no process is run.
 */
#include "base/program_location.h"
#include "support/windows_fixture.h"

namespace assistant {
namespace {

using testing::ends;

class TestConsole : public testing::WindowsFixture {
protected:
    void SetUp() override {
        // The two added conditions are the awkward ones: a title that contains the separator
        // itself, and a condition whose match text is empty.
        content.conditions.push_back({"e", 0, "J01", "", "Jam | rear", ""});
        content.conditions.push_back({"d", 0, "", "", "Anything", ""});
        useContent();
        state.frmTest = std::make_unique<FrmTest>(state);
        console().show();
    }
    FrmTest& console() { return *state.frmTest; }
    platform::Control& list() { return console().window().control("lstErrors"); }
    // Selecting only marks the item; the click that follows is what starts the program.
    void choose(int item) {
        list().select(item);
        click(console().window(), "lstErrors");
    }
    static constexpr const char* kSelf = "C:\\Apps\\Assistant\\tarvikmon.exe";
};

TEST_F(TestConsole, TheListShowsEveryConditionInOrder) {
    EXPECT_TRUE(console().window().isVisible());
    EXPECT_EQ(list().items(), (std::vector<std::string>{"Paper out | E01", "Paper loaded | CLR01",
                                                        "Disconnected | D01", "Jam | rear | J01", "Anything | "}));
    EXPECT_EQ(console().window().control("lblCopyright").text(), getCopyrightText(sys));

    platform::input::closeRequest(console().window());
    console().show();
    EXPECT_EQ(list().items().size(), 5u) << "filled anew, not appended to";
}

// The list keeps its designed face and takes the character set of the locale's code
// page, so that a face without the content's script gives way to one that has it.
TEST_F(TestConsole, TheListTakesTheCharacterSetOfTheLocale) {
    const struct {
        std::uint32_t locale;
        int charset;
    } cases[] = {{0x0409, 0}, {0x0411, 128}, {0x0412, 129}, {0x0419, 204}, {0x0404, 136}, {0x0999, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The character set is chosen on showing, so the console is closed before the locale
        // changes and shown again after it.
        platform::input::closeRequest(console().window());
        sys.locale = c.locale;
        console().show();
        EXPECT_EQ(list().font().charset, c.charset);
        EXPECT_EQ(list().font().face, "Arial");
        EXPECT_EQ(console().window().control("Label5").font().charset, 0) << "the console's own texts are English";
    }
}

TEST_F(TestConsole, AChosenItemStartsTheProgramWithItsCodeAndTheDrive) {
    struct Case {
        int item;
        std::vector<std::string> arguments;
    };
    // The code is the part between the first bar and the next. "Paper out | E01" gives E01, but
    // "Jam | rear | J01" gives rear. "Anything | " has nothing after its bar, so the drive is the
    // sole argument.
    for (const Case& c : {Case{0, {"E01", "G:\\"}}, Case{3, {"rear", "G:\\"}}, Case{4, {"G:\\"}}}) {
        SCOPED_TRACE(c.item);
        sys.started.clear();
        choose(c.item);
        ASSERT_EQ(sys.started.size(), 1u);
        EXPECT_EQ(sys.started[0].path, kSelf);
        EXPECT_EQ(sys.started[0].arguments, c.arguments);
        EXPECT_TRUE(sys.started[0].minimized);
    }
}

TEST_F(TestConsole, StartsTheExecutableAtItsRealPath) {
    // A name without an extension, one with a dot of its own and one with both have to arrive
    // whole: a path put together again from folder, name and ".exe" would fail here.
    for (const std::string path : {"/opt/assistant/tarvikmon", "/opt/assistant/tarvikmon.v2", "C:\\tarvikmon.v2.exe"}) {
        SCOPED_TRACE(path);
        testing::FakeServices other;
        other.exePath = path;
        other.separator = path.front() == '/' ? '/' : '\\';
        // A second resident on services of its own, sharing the fixture's desktop and conditions.
        // The path and separator are set before it is built.
        Resident started{other};
        started.ui = state.ui;
        started.content.conditions = state.content.conditions;
        FrmTest frmTest(started);
        frmTest.show();
        frmTest.window().control("lstErrors").select(0);
        click(frmTest.window(), "lstErrors");
        ASSERT_EQ(other.started.size(), 1u);
        EXPECT_EQ(other.started[0].path, path);
    }
}

TEST_F(TestConsole, TheSimulatorsStartThePlainProgram) {
    click(console().window(), "cmdInsertCard");
    click(console().window(), "cmdRun");
    ASSERT_EQ(sys.started.size(), 2u);
    for (const testing::StartedProgram& started : sys.started) {
        EXPECT_EQ(started.path, kSelf);
        EXPECT_TRUE(started.arguments.empty());
    }
}

TEST_F(TestConsole, ClearClosesEveryOpenPopUp) {
    // Slot 2 is left unopened on purpose, so clearing also has to cope with a slot that shows
    // nothing.
    popUp(1).doError(0);
    popUp(3).doError(2);
    click(console().window(), "cmdClear");
    for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(popUp(slot).window().isLoaded()) << slot;
    EXPECT_TRUE(console().window().isVisible());
}

TEST_F(TestConsole, ClosingTheConsoleLetsAnIdleInstanceEnd) {
    sys.fakeClock.advanceMs(6000);
    // The console was visible until this request, yet closing it ends the process with code 0; a
    // front panel closed while showing gives nullopt instead.
    EXPECT_EQ(ends([&] { platform::input::closeRequest(console().window()); }), 0);
}

}  // namespace
}  // namespace assistant
