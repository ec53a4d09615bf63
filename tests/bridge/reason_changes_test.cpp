// Which reasons the assistant hears of, the commands for what changed, and how
// the server's words become command fields.
#include "bridge/reason_changes.h"

#include "bridge/command_fields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace assistant::bridge {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Follows a server's state reasons on their way to commands: normaliseReason() strips the severity
// or drops the reason, PrinterReasons compares what was told with what holds now, and
// commandField() and isKeyword() guard the words that go into a command. changesTo() only proposes
// changes; what counts as told moves on when record() is called for a change, so a caller must
// record after the change was taken and not before.
TEST(NormaliseReason, DropsTheSeverityAndIgnoresWhatTellsTheUserNothing) {
    const struct {
        const char* raw;
        std::optional<std::string> normal;
    } cases[] = {
        {"media-jam", "media-jam"},
        {"media-jam-report", "media-jam"},
        {"media-jam-warning", "media-jam"},
        {"media-empty-error", "media-empty"},
        {"marker-supply-low-warning", "marker-supply-low"},
        {"paused", "paused"},
        {"none", std::nullopt},
        {"", std::nullopt},
        {"cups-waiting-for-job-completed", std::nullopt},
        {"cups-missing-filter-warning", std::nullopt},
        {"connecting-to-device", std::nullopt},
        {"connecting-to-device-report", std::nullopt},
        {"offline-report", "offline"},
    };
    for (const auto& c : cases) EXPECT_EQ(normaliseReason(c.raw), c.normal) << c.raw;
}

// The commands that bring the assistant to `now`, each taken.
std::vector<std::string> tellAll(PrinterReasons& reasons, const std::map<std::string, ReasonSet>& now) {
    std::vector<std::string> commands;
    for (const ReasonChange& change : reasons.changesTo(now)) {
        commands.push_back(change.command());
        // Without this the next changesTo() would give the same change again.
        reasons.record(change);
    }
    return commands;
}

TEST(PrinterReasons, AnnouncesEachReasonThatAppearsOrClearsOnceClearsFirst) {
    PrinterReasons reasons;
    EXPECT_THAT(tellAll(reasons, {{"Office", {"media-jam"}}}), ElementsAre("+media-jam Office"));
    EXPECT_THAT(tellAll(reasons, {{"Office", {"media-jam"}}}), IsEmpty());
    // media-jam was told before and still holds, so just the two new reasons come, sorted by name.
    EXPECT_THAT(tellAll(reasons, {{"Office", {"cover-open", "media-jam", "paused"}}}),
                ElementsAre("+cover-open Office", "+paused Office"));
    EXPECT_THAT(tellAll(reasons, {{"Office", {"media-empty", "paused"}}}),
                ElementsAre("-cover-open Office", "-media-jam Office", "+media-empty Office"));
    EXPECT_THAT(tellAll(reasons, {{"Office", {}}}), ElementsAre("-media-empty Office", "-paused Office"));
}

// Clears go out for all printers first: Lab is missing from the new view and loses its jam, Office
// loses toner-low, and Annex, though first by name, is announced last.
TEST(PrinterReasons, AFreshViewClearsEveryPrinterBeforeAnyAppearanceAndClearsWhatAGonePrinterHad) {
    PrinterReasons reasons;
    tellAll(reasons, {{"Lab", {"media-jam"}}, {"Office", {"toner-low"}}});
    // Lab was deleted, a new printer has a jam, Office's toner was replaced.
    EXPECT_THAT(tellAll(reasons, {{"Annex", {"media-jam"}}, {"Office", {}}}),
                ElementsAre("-media-jam Lab", "-toner-low Office", "+media-jam Annex"));
    EXPECT_THAT(tellAll(reasons, {{"Annex", {"media-jam"}}, {"Office", {}}}), IsEmpty());
    // Annex's jam is still told and stays silent; Lab's was cleared when it went, so it counts as
    // new.
    EXPECT_THAT(tellAll(reasons, {{"Lab", {"media-jam"}}, {"Annex", {"media-jam"}}}), ElementsAre("+media-jam Lab"));
}

TEST(PrinterReasons, AChangeNotRecordedIsStillToBeTold) {
    PrinterReasons reasons;
    const std::map<std::string, ReasonSet> now{{"Office", {"media-jam", "paused"}}};
    const std::vector<ReasonChange> changes = reasons.changesTo(now);
    ASSERT_EQ(changes.size(), 2u);
    // Only the first of the two changes is taken, so the second must come again: the assistant has
    // heard of the jam but not of the pause.
    reasons.record(changes[0]);
    EXPECT_THAT(reasons.changesTo(now), ElementsAre(changes[1]));
    // Gone before it was told: nothing to clear of what the assistant never heard.
    EXPECT_THAT(tellAll(reasons, {}), ElementsAre("-media-jam Office"));
}

// The row with a zero byte needs the length 3, as the string would otherwise end after the a. A
// hyphen is written as %2D only in front: -x changes, x- does not.
TEST(CommandFields, ANameIsOneFieldAndOnlyKeywordsAreReasons) {
    const struct {
        std::string text, field;
    } fields[] = {
        {"Office_2", "Office_2"},   {"lab|ERR", "lab%7CERR"}, {"a b", "a%20b"},       {"-x", "%2Dx"},
        {"x-", "x-"},               {"50%", "50%25"},         {"\r\n\t", "%0D%0A%09"}, {"\xE6\x9D\xB1", "%E6%9D%B1"},
        {std::string("a\0b", 3), "a%00b"}, {"", ""},
    };
    for (const auto& f : fields) EXPECT_EQ(commandField(f.text), f.field) << f.text;
    for (const char* keyword : {"paused", "media-jam-error", "com.example_x", "a9"}) EXPECT_TRUE(isKeyword(keyword));
    for (const std::string& word : {std::string(""), std::string("-paused"), std::string("9a"), std::string("Paused"),
                                     std::string("a b"), std::string("a|b"), std::string(256, 'a')})
        EXPECT_FALSE(isKeyword(word)) << word;
    // The longest keyword has 255 characters; 256 is refused above.
    EXPECT_TRUE(isKeyword(std::string(255, 'a')));
}

}  // namespace
}  // namespace assistant::bridge
