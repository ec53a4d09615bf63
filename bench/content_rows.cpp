// The resident start with content files up to the largest the format allows,
// 10,000 commands against their conditions, and memory at the limits, each
// beside the yardstick that does the same work at its floor.
#include "bench_table.h"
#include "content_fixture.h"

#include <stdexcept>
#include <unistd.h>

namespace bench {
namespace {

// Judged on the largest size only. The table prints its targets as separate literals ("at most
// 1.3"), so a change here needs the same change there.
constexpr double kMaxStartRatio = 1.3;
// The scan is read once per command, whatever the number of conditions.
constexpr double kMaxScanRatio = 0.1;
// Shared by the content file's row and the mailbox's: 100 MiB of input may raise the peak by 130
// MiB.
constexpr double kMaxMemoryPerInputByte = 1.3;
// Searched for as plain text in the trace, so it must match the trace's spelling exactly,
// including the order of the two keys and the lack of spaces.
constexpr const char* kFrontPanelShown = "\"window\":\"frmMain\",\"event\":\"shown\"";

struct Start {
    double wallMs, peakMiB;
};

// A resident start in its folder, to its front panel: the start's own empty
// command comes after everything the mailbox holds already, so the panel shows
// once all of it has run.
Start startToFrontPanel(const ProgramCopy& program, const fs::path& folder, const fs::path& mailboxSource) {
    const fs::path trace = folder / "trace.jsonl";
    // A trace left by the previous round already holds the awaited text and would end the wait at
    // once.
    fs::remove(trace);
    // Copied afresh for each start, so the source stays available for later rounds. It has to be
    // in place before the process starts, and the copying stays outside the measured time.
    if (!mailboxSource.empty()) fs::copy_file(mailboxSource, folder / (program.name + ".tmp"), fs::copy_options::overwrite_existing);
    Process process(folder, {program.exe.string()}, {"ASSISTANT_TRACE=" + trace.string()});
    if (!waitForText(trace, kFrontPanelShown, 600000)) throw std::runtime_error("the front panel never showed");
    const double wall = millisecondsSince(process.started());
    return {wall, process.peakResidentMiB()};
}

// One content size with its own folder, program copy, input files and samples. The vectors gain
// one entry per measured round, while peakMiB keeps only the last round's figure.
struct Scale {
    int conditions;
    TempFolder folder{"assistant-bench-content"};
    ProgramCopy program;
    fs::path content, matchTexts, commands, mailbox;
    std::vector<double> start, startWithCommands, splitter, substrings;
    double peakMiB = 0;
};

void prepare(const Programs& programs, Scale& scale, int commands) {
    const fs::path at = scale.folder.path();
    // The size and the process id in the name keep the copies of different sizes, and of benches
    // running at once, apart.
    scale.program = copyProgram(programs.headless, at, "benchc" + std::to_string(scale.conditions) + "-" + std::to_string(::getpid()));
    scale.content = at / (scale.program.name + ".txt");
    // A quarter as many features as conditions, held between 1 and the format's limit: 1 condition
    // gives 1 feature, 1000 give 250 and 32767 give 8191.
    writeContentFile(scale.content, std::min(kMaxFeatures, std::max(1, scale.conditions / 4)), scale.conditions);
    scale.matchTexts = at / "match-texts.txt";
    writeMatchTexts(scale.matchTexts, scale.conditions);
    scale.commands = at / "commands.txt";
    writeCommands(scale.commands, commands);
    scale.mailbox = at / "commands.mailbox";
    writeMailbox(scale.mailbox, commands);
}

// Runs the program and its yardsticks one after the other on the same files. Without commands,
// substrings and startWithCommands gain no sample, so a scale measured only that way has no median
// to take from them.
void measureRound(const Programs& programs, Scale& scale, bool withCommands) {
    const fs::path at = scale.folder.path();
    const Start start = startToFrontPanel(scale.program, at, {});
    scale.start.push_back(start.wallMs);
    scale.peakMiB = start.peakMiB;
    scale.splitter.push_back(runToEnd(programs, at, {programs.lineSplitter.string(), scale.content.string()}).wallMs);
    if (!withCommands) return;
    scale.substrings.push_back(
        runToEnd(programs, at, {programs.substringLoop.string(), scale.matchTexts.string(), scale.commands.string()}).wallMs);
    scale.startWithCommands.push_back(startToFrontPanel(scale.program, at, scale.mailbox).wallMs);
}

// Starts the same program copy twice with the smallest content, first without a mailbox and then
// with one, so that the difference in peak is put down to the mailbox alone.
void addMailboxRow(const Programs& programs, const Settings& settings, Table& table) {
    TempFolder folder("assistant-bench-mailbox");
    const ProgramCopy program = copyProgram(programs.headless, folder.path(), "benchm" + std::to_string(::getpid()));
    writeContentFile(folder.path() / (program.name + ".txt"), 1, 1);
    const std::size_t bytes = settings.quick ? 10u << 20 : 100u << 20;
    const fs::path mailbox = folder.path() / "barless.mailbox";
    writeBarlessMailbox(mailbox, bytes);
    const double base = startToFrontPanel(program, folder.path(), {}).peakMiB;
    const double peak = startToFrontPanel(program, folder.path(), mailbox).peakMiB;
    const double inputMiB = static_cast<double>(bytes) / (1 << 20);
    // With a base of 20 MiB and a peak of 140 MiB, a 100 MiB mailbox costs 120 MiB, which is 1.2 x
    // input and passes.
    const double above = peak - base;
    table.add({"mailbox of " + mebibytes(inputMiB) + " without a bar, peak above base", mebibytes(above),
               "base " + mebibytes(base), ratioText(above / inputMiB) + " x input", "at most 1.3 x input",
               above <= kMaxMemoryPerInputByte * inputMiB});
}

}  // namespace

void addContentRows(const Programs& programs, const Settings& settings, Table& table) {
    const int commands = settings.quick ? 200 : 10000;
    std::vector<int> sizes = settings.quick ? std::vector<int>{1000, kMaxConditions}
                                            : std::vector<int>{1000, 4000, 16000, kMaxConditions};
    std::vector<std::unique_ptr<Scale>> scales;
    for (const int conditions : sizes) {
        scales.push_back(std::make_unique<Scale>());
        scales.back()->conditions = conditions;
        prepare(programs, *scales.back(), commands);
    }
    // One condition and one feature: its peak is the floor subtracted in the memory row below. Its
    // times appear in no row.
    Scale base;
    base.conditions = 1;
    prepare(programs, base, 1);

    const int rounds = settings.rounds(9, 2), commandRounds = settings.rounds(3, 1);
    // Each round visits every size, so a busy spell of the machine is spread over the sizes
    // instead of falling on one. The commands run only in the first commandRounds rounds.
    for (int round = 0; round < rounds; ++round) {
        measureRound(programs, base, false);
        for (auto& scale : scales) measureRound(programs, *scale, round < commandRounds);
    }

    for (const auto& scale : scales) {
        // Only the largest size is held to the target; the others pass no verdict and show "-".
        const bool largest = scale->conditions == kMaxConditions;
        const double start = median(scale->start), splitter = median(scale->splitter);
        table.add({"start, " + std::to_string(scale->conditions) + " conditions (" +
                       mebibytes(static_cast<double>(fs::file_size(scale->content)) / (1 << 20)) + ")",
                   milliseconds(start), milliseconds(splitter) + " read and memchr line splitter", ratioText(start / splitter),
                   largest ? "at most 1.3" : "-", largest ? std::optional<bool>(start / splitter <= kMaxStartRatio) : std::nullopt});
    }
    for (const auto& scale : scales) {
        const bool largest = scale->conditions == kMaxConditions;
        // The plain start is taken off to leave the commands' share: 900 ms with commands and 400
        // ms without give 500 ms, which beside a loop of 10000 ms is 0.05 and passes. It is a
        // difference of two medians, not a median of differences.
        const double scan = median(scale->startWithCommands) - median(scale->start);
        const double loop = median(scale->substrings);
        table.add({std::to_string(commands) + " commands against " + std::to_string(scale->conditions) + " conditions",
                   milliseconds(scan), milliseconds(loop) + " contiguous substring loop", ratioText(scan / loop),
                   largest ? "at most 0.1" : "-", largest ? std::optional<bool>(scan / loop <= kMaxScanRatio) : std::nullopt});
    }
    // Relies on sizes ending with kMaxConditions; a larger or later entry would change what this
    // row reports.
    const Scale& largest = *scales.back();
    const double fileMiB = static_cast<double>(fs::file_size(largest.content)) / (1 << 20);
    const double above = largest.peakMiB - base.peakMiB;
    table.add({"largest content file, peak above base", mebibytes(above),
               "base " + mebibytes(base.peakMiB) + ", file " + mebibytes(fileMiB), ratioText(above / fileMiB) + " x input",
               "at most 1.3 x input", above <= kMaxMemoryPerInputByte * fileMiB});
    addMailboxRow(programs, settings, table);
}

}  // namespace bench
