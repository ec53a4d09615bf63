// Which reasons the assistant hears of, and the commands for what changed.
#include "bridge/reason_changes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace assistant::bridge {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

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

TEST(PrinterReasons, AnnouncesEachReasonThatAppearsOrClearsOnceClearsFirst) {
    PrinterReasons reasons;
    EXPECT_THAT(reasons.update("Office", {"media-jam"}).commands(), ElementsAre("+media-jam Office"));
    EXPECT_THAT(reasons.update("Office", {"media-jam"}).commands(), IsEmpty());
    EXPECT_THAT(reasons.update("Office", {"cover-open", "media-jam", "paused"}).commands(),
                ElementsAre("+cover-open Office", "+paused Office"));
    EXPECT_THAT(reasons.update("Office", {"media-empty", "paused"}).commands(),
                ElementsAre("-cover-open Office", "-media-jam Office", "+media-empty Office"));
    EXPECT_THAT(reasons.update("Office", {}).commands(), ElementsAre("-media-empty Office", "-paused Office"));
}

TEST(PrinterReasons, KeepsPrintersApartAndClearsWhatAGonePrinterHad) {
    PrinterReasons reasons;
    reasons.update("Office", {"paused"});
    EXPECT_THAT(reasons.update("Lab", {"paused"}).commands(), ElementsAre("+paused Lab"));
    EXPECT_THAT(reasons.remove("Office").commands(), ElementsAre("-paused Office"));
    EXPECT_THAT(reasons.remove("Office").commands(), IsEmpty());
    EXPECT_THAT(reasons.update("Office", {"paused"}).commands(), ElementsAre("+paused Office"));
}

TEST(PrinterReasons, AFreshViewClearsEveryPrinterBeforeAnyAppearance) {
    PrinterReasons reasons;
    reasons.update("Lab", {"media-jam"});
    reasons.update("Office", {"toner-low"});
    // Lab was deleted, a new printer has a jam, Office's toner was replaced.
    EXPECT_THAT(reasons.replaceAll({{"Annex", {"media-jam"}}, {"Office", {}}}).commands(),
                ElementsAre("-media-jam Lab", "-toner-low Office", "+media-jam Annex"));
    EXPECT_THAT(reasons.replaceAll({{"Annex", {"media-jam"}}, {"Office", {}}}).commands(), IsEmpty());
}

}  // namespace
}  // namespace assistant::bridge
