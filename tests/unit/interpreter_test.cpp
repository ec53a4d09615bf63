/*
 * Checks the path of a command from the mailbox to a window. A batch is taken from the mailbox and
 * split at its bars, and each command goes to the first condition whose match text occurs in it.
 * That condition's action word then decides: "e" shows slot 1, "c+" slot 2 and "d" slot 3, while
 * "e-" closes slot 1. An empty command shows the front panel instead. The log is the second
 * witness, since it also records commands that open nothing.
 */
#include "commands/command_interpreter.h"
#include "services/mailbox.h"
#include "support/resident_fixture.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"

namespace assistant {
namespace {

class Interpreter : public testing::ResidentFixture {
protected:
    void SetUp() override {
        // The order matters: "X9" stands before "X99" and has a word that names no action, so it
        // can catch a command meant for the later entry.
        testing::ContentSpec spec;
        spec.conditions = {
            {"e", 1, "E01", "e01.htm", "Paper out", "Load paper.\r\n"},
            {"e", 2, "E02", "e02.htm", "Paper jam", "Clear the jam.\r\n"},
            {"e-", 0, "CLR_E", "", "", ""},
            {"c+", 0, "CARD", "card.htm", "Card inserted", "A card.\r\n"},
            {"d", 0, "D01", "d01.htm", "Disconnected", "Cable.\r\n"},
            {"x", 0, "X9", "", "Not a word of ours", ""},
            {"e", 0, "X99", "", "Never reached", ""},
        };
        writeContent(spec);
        // The first command matches no condition, so the tests begin without a pop-up; the log is
        // enabled afterwards to keep the start out of it.
        ASSERT_EQ(start("nothing to match"), std::nullopt);
        sys.enableLog();
    }

    // Stands in for another instance posting: the batch is put into the mailbox and taken at once,
    // replacing whatever was there.
    void run(const std::string& batch) {
        sys.files[kMailboxPath] = batch;
        getNewCommand(state);
    }
    bool shown(int slot) { return state.errorWindows[slot]->window().isVisible(); }
    std::string title(platform::Window& window) { return window.control("lblTitle").text(); }
    std::vector<std::string> commandsLogged() {
        std::vector<std::string> commands;
        // A command's line is 14 blanks and "( ", then the command and " )". Cutting 16 characters
        // in front and 2 behind leaves "E01" of a 21-character line; the heading line of the batch
        // lacks the blanks and is passed over.
        for (const std::string& text : sys.logTexts())
            if (text.rfind("              ( ", 0) == 0) commands.push_back(text.substr(16, text.size() - 18));
        return commands;
    }
};

TEST_F(Interpreter, AnEmptyCommandShowsTheFrontPanel) {
    run("|");
    ASSERT_TRUE(state.frmMain);
    EXPECT_TRUE(state.frmMain->window().isVisible());
    EXPECT_EQ(title(state.frmMain->window()), "Welcome");
}

TEST_F(Interpreter, AnEmptyCommandBringsTheFrontPanelUpFromBehindAPopUp) {
    run("|");
    run("|E01");
    // The panel must really be covered first, or the last check would hold without it being
    // raised.
    ASSERT_EQ(ui->stackingOrder().front(), &state.errorWindows[1]->window());
    run("|");
    EXPECT_EQ(ui->stackingOrder().front(), &state.frmMain->window());
}

TEST_F(Interpreter, TextBeforeTheFirstBarIsLoggedButNeverRun) {
    run("D01|E01");
    EXPECT_TRUE(shown(1));
    // D01 would have opened slot 3 if the text before the bar had been run.
    EXPECT_FALSE(shown(3));
    EXPECT_EQ(sys.logTexts().front(), "getNewCommand ( D01|E01 )");
    EXPECT_EQ(commandsLogged(), (std::vector<std::string>{"E01"}));
}

TEST_F(Interpreter, ABatchWithoutABarRunsNothingButIsTakenAndLogged) {
    run("E01");
    EXPECT_FALSE(shown(1));
    // The batch is removed although nothing in it ran, so it cannot be taken a second time.
    EXPECT_FALSE(sys.files.count(kMailboxPath));
    EXPECT_EQ(sys.logTexts(), (std::vector<std::string>{"getNewCommand ( E01 )"}));
}

TEST_F(Interpreter, TheFirstMatchingEntryDecidesEvenWhenItsWordIsNoneOfOurs) {
    run("|X99");  // "X9" comes first and occurs in it
    // Had the search gone on to the entry "X99", its word "e" would have opened slot 1.
    for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(shown(slot));
    EXPECT_EQ(commandsLogged(), (std::vector<std::string>{"X99"}));
}

TEST_F(Interpreter, MatchingAndActionWordsAreCaseSensitive) {
    run("|e01|d01");
    for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(shown(slot));
}

TEST_F(Interpreter, EachWordActsOnItsOwnSlotAndExtraWordsDoNotMatter) {
    // "E01" needs only to occur in the command, so the drive after it does no harm.
    run("|E01 G:\\|D01");
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(shown(3));
    run("|CLR_E");
    EXPECT_FALSE(state.errorWindows[1]->window().isLoaded());
    EXPECT_TRUE(shown(3));
}

TEST_F(Interpreter, TheLastShowingCommandForASlotWins) {
    run("|E01|E02");
    EXPECT_EQ(title(state.errorWindows[1]->window()), "Paper jam");
    // Both commands ran on slot 1, the second replacing the first one's texts; neither was
    // skipped.
    EXPECT_EQ(commandsLogged(), (std::vector<std::string>{"E01", "E02"}));
}

TEST_F(Interpreter, ClosingASlotThatShowsNothingChangesNothing) {
    run("|CLR_E");
    EXPECT_FALSE(state.errorWindows[1]->window().isLoaded());
}

struct CardCase {
    std::optional<std::int32_t> showCard;
    bool shows;
};

// Also used as the test's name, where GoogleTest accepts only letters, digits and underscores: a
// negative setting would bring in a minus sign and be refused.
std::string nameOf(const CardCase& c) { return c.showCard ? "ShowCard_" + std::to_string(*c.showCard) : "no_ShowCard"; }

// GoogleTest finds this by its argument type and prints the readable name in place of the raw
// bytes of the struct.
void PrintTo(const CardCase& c, std::ostream* out) { *out << nameOf(c); }

class CardInsertion : public Interpreter, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardInsertion, FollowsTheShowCardSetting) {
    // Without a stored value the setting is left missing, which counts as showing; of the values
    // tried, only 0 holds the pop-up back.
    if (GetParam().showCard) sys.setShowCard(*GetParam().showCard);
    run("|CARD G:\\");
    EXPECT_EQ(shown(2), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Settings, CardInsertion,
                         ::testing::Values(CardCase{std::nullopt, true}, CardCase{0, false}, CardCase{1, true},
                                           CardCase{5, true}),
                         [](const ::testing::TestParamInfo<CardCase>& info) { return nameOf(info.param); });

using InterpreterEmptyMatch = testing::ResidentFixture;

TEST_F(InterpreterEmptyMatch, AnEntryWithAnEmptyMatchTextCatchesEveryLaterCommand) {
    testing::ContentSpec spec;
    // An empty text occurs in any command, so the first entry catches "E01" before its own entry
    // is reached, and slot 3 opens in place of slot 1. The plain resident fixture is used because
    // Interpreter would already have started with other content.
    spec.conditions = {{"d", 0, "", "", "Anything", ""}, {"e", 0, "E01", "", "Paper out", ""}};
    writeContent(spec);
    ASSERT_EQ(start("E01"), std::nullopt);
    EXPECT_TRUE(state.errorWindows[3]->window().isVisible());
    EXPECT_FALSE(state.errorWindows[1]->window().isLoaded());
}

}  // namespace
}  // namespace assistant
