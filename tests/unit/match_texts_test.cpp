/*
 * Checks a search for many texts at once, first on worked cases and then on random tables against
 * a plain loop. The answer is the lowest table index whose text occurs anywhere in the command,
 * not the text that occurs leftmost. The matcher is handed the texts through a callback both when
 * they are added and when it searches, so Table keeps the list, the callback and the matcher
 * together.
 */
#include "base/match_texts.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

namespace assistant {
namespace {

// What the table must answer: each text in table order, looked for in turn.
std::optional<std::size_t> firstByLoop(const std::vector<std::string_view>& texts, std::string_view command) {
    // Going up by index makes the first hit the lowest one, wherever in the command it lies.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (command.find(texts[i]) != std::string_view::npos) return i;
    return std::nullopt;
}

// A table of the texts, with the texts again as the table asks for them.
struct Table {
    // The callback holds this object's address, so a copied Table would go on reading the list of
    // the one it was copied from. Writing this->texts reaches the member in the lambda, as the
    // parameter has the same name.
    explicit Table(const std::vector<std::string_view>& texts)
        : texts(texts), textOf([this](std::size_t i) { return this->texts[i]; }), matcher(texts.size()) {
        for (const std::string_view text : texts) matcher.add(text, textOf);
    }
    std::optional<std::size_t> firstIn(std::string_view command) const { return matcher.firstIn(command, textOf); }

    // Views only: the characters belong to the caller and must outlive the Table. The list stands
    // first because the callback and the matcher's size depend on it.
    std::vector<std::string_view> texts;
    MatchTexts::TextOf textOf;
    MatchTexts matcher;
};

struct MatchCase {
    const char* name;
    std::vector<std::string_view> texts;
    std::string_view command;
    std::optional<std::size_t> first;
};

TEST(MatchTexts, AnswersTheFirstEntryInTableOrderThatTheCommandHolds) {
    // Several rows need partial matches handled with care. In "xABCx" the text ABCD breaks off at
    // the last x, but BC has ended by then, so the answer is 1. In "ABABABC" the text ABABC fails
    // at its fifth character and then fits from offset 2.
    const std::vector<MatchCase> cases{
        {"none held", {"E01", "E02"}, "E03 ready", std::nullopt},
        {"the table's order, not the leftmost in the command", {"JAM", "E01"}, "E01 JAM", 0},
        {"a later entry met first in the command", {"E01 JAM", "E01"}, "E01 JAM", 0},
        {"a shorter text inside a longer one", {"PAPER_OUT_TRAY2", "OUT"}, "PAPER_OUT_TRAY2", 0},
        {"a suffix of a longer text reached on the way", {"ABCD", "BC"}, "xABCx", 1},
        {"overlapping occurrences", {"AAB", "ABA"}, "AABA", 0},
        {"a text that fails late and matches further on", {"ABABC"}, "ABABABC", 0},
        {"duplicates: the first of them", {"X", "E01", "E01"}, "E01", 1},
        {"an empty text is held by every command", {"E01", "", "E02"}, "E02", 1},
        {"an empty text first", {"", "E01"}, "E01", 0},
        {"case kept apart", {"e01", "E01"}, "E01", 1},
        {"bytes above ASCII", {"\xc3\xa9", "\xa9"}, "caf\xc3\xa9", 0},
        {"a text longer than the command", {"E01 TRAY", "TRAY"}, "E01", std::nullopt},
        {"a NUL inside", {std::string_view("A\0B", 3)}, std::string_view("xA\0B", 4), 0},
        {"texts of several lengths", {"LONGER", "ABC", "XY"}, "ABXYABC", 1},
        {"an empty command", {"E01"}, "", std::nullopt},
        {"no entries", {}, "E01", std::nullopt},
    };
    for (const MatchCase& c : cases) EXPECT_EQ(Table(c.texts).firstIn(c.command), c.first) << c.name;
    EXPECT_EQ(MatchTexts().firstIn("E01", [](std::size_t) { return std::string_view(); }), std::nullopt)
        << "an empty table";
}

// Random tables and commands over a small alphabet, so that texts overlap,
// repeat, nest and share prefixes and suffixes, against the loop.
TEST(MatchTexts, AgreesWithTheLoopOverEveryTextOnRandomTables) {
    // The fixed seed gives the same tables on each run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(20261221);
    // The third letter is a byte above 127, which is negative where char is signed.
    const std::string alphabet = "ab\xff";
    const auto text = [&](int longest) {
        std::string t(std::uniform_int_distribution<int>(0, longest)(random), ' ');
        for (char& c : t) c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        return t;
    };
    for (int table = 0; table < 400; ++table) {
        // A deque does not move its strings when it grows at the end. In a vector they would move,
        // and views of short strings, whose characters often lie inside the string object, would
        // dangle.
        std::deque<std::string> storage;
        std::vector<std::string_view> texts;
        const int entries = std::uniform_int_distribution<int>(1, 30)(random);
        for (int i = 0; i < entries; ++i) {
            std::string t = text(5);
            // Most tables without an empty text, which would answer every command alike.
            if (t.empty() && table % 4 != 0) t = "a";
            texts.push_back(storage.emplace_back(std::move(t)));
        }
        const Table matcher(texts);
        for (int k = 0; k < 40; ++k) {
            const std::string command = text(14);
            ASSERT_EQ(matcher.firstIn(command), firstByLoop(texts, command)) << "table " << table << ": " << command;
        }
    }
}

}  // namespace
}  // namespace assistant
