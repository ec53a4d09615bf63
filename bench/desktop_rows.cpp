// The Linux desktop program on a private X server: a cold start to its front
// panel drawn, its cost at rest, a printer event to the pop-up drawn, and the
// test console's fill, each beside a minimal Qt program doing the same.
#include "bench_table.h"
#include "mailbox_watch.h"
#include "x_screen.h"

#include <unistd.h>

#include <iostream>
#include <numeric>
#include <random>
#include <stdexcept>
#include <thread>

namespace bench {
namespace {

constexpr double kMaxColdStartRatio = 1.2;
constexpr double kMaxRestRatio = 1.1;
// Beside the poll's floor, which makes the same system calls at each tick.
constexpr double kMaxPollingRestRatio = 1.05;
constexpr double kMaxEventRatio = 1.3;
constexpr double kMaxFillRatio = 2.0;
constexpr int kDrawTimeoutMs = 20000;
// The design's client areas at one pixel per 12 twips.
const std::string kPanelWidth = "782", kPanelHeight = "519", kPopUpWidth = "786", kPopUpHeight = "360";
const char* kShowCode = "ERR_PAPER_OUT";
const char* kCloseCode = "CLR_PAPER_OUT";

std::vector<std::string> desktopEnvironment(const XScreen& screen) {
    return {"DISPLAY=" + screen.display(), "QT_QPA_PLATFORM=xcb", "QT_FONT_DPI=96", "ASSISTANT_TRACE="};
}

// A copy of the desktop program with its shipped content, under a name of its own.
ProgramCopy desktopCopy(const Programs& programs, const fs::path& folder, const std::string& stem) {
    const std::string name = stem + std::to_string(::getpid());
    ProgramCopy program = copyProgram(programs.desktop, folder, name);
    fs::copy_file(programs.desktop.parent_path() / "tarvikmon.txt", folder / (name + ".txt"), fs::copy_options::overwrite_existing);
    return program;
}

double drawnAfterStart(XScreen& screen, const Process& process, const std::string& what) {
    const auto drawn = screen.waitDrawn(process.started(), kDrawTimeoutMs);
    if (!drawn) throw std::runtime_error("the window of " + what + " never reached the screen");
    return std::chrono::duration<double, std::milli>(*drawn - process.started()).count();
}

// To the last paint of what the start or the event brought up, not its first
// expose: a window drawn in several updates is drawn when the last one is.
double lastPaintAfterStart(XScreen& screen, const Process& process, const std::string& what) {
    const auto painted = screen.waitLastPaint(process.started(), kDrawTimeoutMs);
    if (!painted) throw std::runtime_error("the window of " + what + " never reached the screen");
    return std::chrono::duration<double, std::milli>(*painted - process.started()).count();
}

void addColdStartRows(const Programs& programs, const Settings& settings, XScreen& screen, Table& table) {
    TempFolder folder("assistant-bench-cold");
    const ProgramCopy program = desktopCopy(programs, folder.path(), "benchq");
    std::vector<double> ours, minimal, oursPaints, minimalPaints;
    const auto once = [&](const std::vector<std::string>& command, std::vector<double>& into, std::vector<double>& paints) {
        Process process(folder.path(), command, desktopEnvironment(screen));
        into.push_back(lastPaintAfterStart(screen, process, command[0]));
        // The server's own paint of the background at the map counts as one.
        const auto lastPaint = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(into.back()));
        paints.push_back(screen.paintsBetween(process.started(), process.started() + lastPaint));
    };
    const std::vector<std::string> label{programs.qtMinimalWindow.string(), "label", kPanelWidth, kPanelHeight};
    for (int round = 0, rounds = settings.rounds(25, 2); round < rounds; ++round) {
        if (round % 2 == 0) {
            once({program.exe.string()}, ours, oursPaints);
            once(label, minimal, minimalPaints);
        } else {
            once(label, minimal, minimalPaints);
            once({program.exe.string()}, ours, oursPaints);
        }
    }
    const double ratio = medianRatio(ours, minimal);
    const std::string count = std::to_string(ours.size());
    table.add({"cold start to the front panel's last paint, median of " + count, milliseconds(median(ours)),
               milliseconds(median(minimal)) + " Qt window with a label", ratioText(ratio), "at most 1.2",
               ratio <= kMaxColdStartRatio});
    table.add({"cold start, paints to the last, median of " + count, countText(median(oursPaints)),
               countText(median(minimalPaints)) + " Qt window with a label",
               ratioText(median(oursPaints) / median(minimalPaints)), "-", std::nullopt});
}

void addRestRows(const Programs& programs, const Settings& settings, XScreen& screen, Table& table) {
    TempFolder folder("assistant-bench-rest");
    const ProgramCopy program = desktopCopy(programs, folder.path(), "benchr");
    // Both at rest side by side, over the same seconds.
    Process ours(folder.path(), {program.exe.string()}, desktopEnvironment(screen));
    drawnAfterStart(screen, ours, program.name);
    Process minimal(folder.path(), {programs.qtMinimalWindow.string(), "timer", kPanelWidth, kPanelHeight},
                    desktopEnvironment(screen));
    drawnAfterStart(screen, minimal, "the Qt window");
    // The poll's floor: the same window whose timer tries an absent mailbox at every tick.
    Process polling(folder.path(), {programs.qtMinimalWindow.string(), "timer", kPanelWidth, kPanelHeight,
                                    (folder.path() / "absent.tmp").string()},
                    desktopEnvironment(screen));
    drawnAfterStart(screen, polling, "the polling Qt window");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // In rounds of whole poll periods: each round's ratio leaves out how busy the
    // machine was then, and their median a round that one program spent on
    // something else (a thread of Qt's ending, a burst of the machine's load).
    std::vector<double> oursCpu, minimalCpu, pollingCpu;
    const int rounds = settings.rounds(10, 1), roundSeconds = settings.rounds(6, 3);
    for (int round = 0; round < rounds; ++round) {
        CpuSpan span({&ours, &minimal, &polling});
        for (int second = 0; second < roundSeconds; ++second) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            span.sample();
        }
        const std::vector<double> spent = span.spentMs();
        oursCpu.push_back(spent[0]);
        minimalCpu.push_back(spent[1]);
        pollingCpu.push_back(spent[2]);
    }
    const auto total = [](const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); };
    const double oursRss = ours.residentMiB(), minimalRss = minimal.residentMiB();
    const std::string lasting = std::to_string(rounds * roundSeconds) + " s";
    const std::string inRounds = " (median of " + std::to_string(rounds) + " rounds' ratios)";
    const double cpuRatio = medianRatio(oursCpu, minimalCpu), pollingRatio = medianRatio(oursCpu, pollingCpu);
    // A timer that opens nothing is below the floor of a program that must poll:
    // shown for comparison, the target is the polling window's row below.
    table.add({"at rest " + lasting + " with the front panel shown, CPU" + inRounds, milliseconds(total(oursCpu)),
               milliseconds(total(minimalCpu)) + " Qt window with a 300 ms timer that opens nothing", ratioText(cpuRatio), "-",
               std::nullopt});
    table.add({"at rest " + lasting + ", CPU beside a timer that tries the absent mailbox" + inRounds,
               milliseconds(total(oursCpu)),
               milliseconds(total(pollingCpu)) + " the same window, its timer opening the absent mailbox",
               ratioText(pollingRatio), "at most 1.05", pollingRatio <= kMaxPollingRestRatio});
    table.add({"at rest " + lasting + " with the front panel shown, RSS", mebibytes(oursRss),
               mebibytes(minimalRss) + " Qt window with a 300 ms timer", ratioText(oursRss / minimalRss), "at most 1.1",
               oursRss / minimalRss <= kMaxRestRatio});
}

// One event's times: from the later start (or the yardstick's poster) to the
// window's last paint, and the part of it spent waiting for the poll's tick.
struct EventTimes {
    double drawnMs = 0, pollWaitMs = 0;
    // What the program controls: the launch to the post, and the take to the last paint.
    double controlledMs() const { return drawnMs - pollWaitMs; }
};

EventTimes oneEvent(XScreen& screen, MailboxWatch& mailboxes, const fs::path& folder, const std::vector<std::string>& show,
                    const std::vector<std::string>& close) {
    // On the resident's display: the instance marker is scoped to it.
    Process poster(folder, show, desktopEnvironment(screen));
    EventTimes times;
    times.drawnMs = lastPaintAfterStart(screen, poster, "the event " + show.back());
    const std::optional<double> wait = mailboxes.pollWaitMs(poster.started(), kDrawTimeoutMs);
    if (!wait) throw std::runtime_error("the post or the take of " + show.back() + " went unseen");
    times.pollWaitMs = *wait;
    poster.wait();
    Process closer(folder, close, desktopEnvironment(screen));
    if (!screen.waitGone(closer.started(), kDrawTimeoutMs)) throw std::runtime_error("a pop-up never closed");
    closer.wait();
    return times;
}

void addEventRows(const Programs& programs, const Settings& settings, XScreen& screen, Table& table) {
    TempFolder folder("assistant-bench-event");
    const ProgramCopy program = desktopCopy(programs, folder.path(), "benche");
    Process resident(folder.path(), {program.exe.string()}, desktopEnvironment(screen));
    drawnAfterStart(screen, resident, program.name);
    const fs::path pollMailbox = folder.path() / "poll.tmp";
    Process minimal(folder.path(), {programs.qtMinimalWindow.string(), "poll", kPopUpWidth, kPopUpHeight, pollMailbox.string()},
                    desktopEnvironment(screen));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    MailboxWatch mailboxes(folder.path());

    std::mt19937 random(8);
    std::uniform_int_distribution<int> spacingMs(0, 600);
    const auto post = [&](const char* text) {
        return std::vector<std::string>{programs.plainHandOff.string(), "-", pollMailbox.string(), text};
    };
    std::vector<double> ours, yardstick, oursControlled, yardstickControlled;
    const auto note = [](const EventTimes& times, std::vector<double>& drawn, std::vector<double>& controlled) {
        drawn.push_back(times.drawnMs);
        controlled.push_back(times.controlledMs());
    };
    for (int event = 0, events = settings.rounds(50, 4); event < events; ++event) {
        std::this_thread::sleep_for(std::chrono::milliseconds(spacingMs(random)));
        note(oneEvent(screen, mailboxes, folder.path(), {program.exe.string(), kShowCode}, {program.exe.string(), kCloseCode}),
             ours, oursControlled);
        std::this_thread::sleep_for(std::chrono::milliseconds(spacingMs(random)));
        note(oneEvent(screen, mailboxes, folder.path(), post("|show"), post("|hide")), yardstick, yardstickControlled);
    }
    const std::string count = std::to_string(ours.size());
    const double value = median(oursControlled), base = median(yardstickControlled);
    table.add({"event to the pop-up's last paint, launch to post and take to last paint, median of " + count,
               milliseconds(value), milliseconds(base) + " the same poll, a Qt window with a label", ratioText(value / base),
               "at most 1.3", value / base <= kMaxEventRatio});
    table.add({"event to the pop-up's last paint as it came, median of " + count, milliseconds(median(ours)), milliseconds(median(yardstick)),
               ratioText(median(ours) / median(yardstick)), "-", std::nullopt});
    table.add({"event to the pop-up's last paint as it came, 95th percentile", milliseconds(percentile(ours, 0.95)),
               milliseconds(percentile(yardstick, 0.95)), ratioText(percentile(ours, 0.95) / percentile(yardstick, 0.95)),
               "-", std::nullopt});
}

void addFillRow(const Programs& programs, const Settings& settings, XScreen& screen, Table& table) {
    const std::string count = "32767";
    std::vector<double> ours, oneCall;
    const auto timed = [&](const fs::path& program) {
        return std::atof(outputOf({"/usr/bin/env", "DISPLAY=" + screen.display(), "QT_QPA_PLATFORM=xcb", program.string(), count}).c_str());
    };
    for (int round = 0, rounds = settings.rounds(7, 1); round < rounds; ++round) {
        ours.push_back(timed(programs.consoleFill));
        oneCall.push_back(timed(programs.qtListFill));
    }
    const double value = median(ours), base = median(oneCall);
    table.add({"test console filled with 32767 conditions", milliseconds(value),
               milliseconds(base) + " QListWidget filled in one call", ratioText(value / base), "at most 2",
               value / base <= kMaxFillRatio});
}

}  // namespace

void addDesktopRows(const Programs& programs, const Settings& settings, Table& table) {
    if (!fs::exists(programs.desktop)) return;
    std::unique_ptr<XScreen> screen;
    try {
        screen = std::make_unique<XScreen>();
    } catch (const std::exception& error) {
        std::cout << "  no desktop rows: " << error.what() << std::endl;
        return;
    }
    if (settings.wants("cold")) addColdStartRows(programs, settings, *screen, table);
    if (settings.wants("rest")) addRestRows(programs, settings, *screen, table);
    if (settings.wants("event")) addEventRows(programs, settings, *screen, table);
    if (settings.wants("fill")) addFillRow(programs, settings, *screen, table);
}

}  // namespace bench
