#include "startup/start_assistant.h"

#include "base/activity_log.h"
#include "base/attempt.h"
#include "base/product_title.h"
#include "base/program_location.h"
#include "commands/command_interpreter.h"
#include "commands/frm_timer.h"
#include "services/mailbox.h"
#include "startup/resident.h"
#include "windows/frm_error.h"

#include <algorithm>

namespace assistant {
namespace {

// A start that failed (its content file, no window platform, a command it could
// not hand over) must not look like success to the software that started it.
constexpr int kStartFailureExitCode = 1;

// A start that could not hand its command over ends as a failed start, with why.
void postOwnCommand(const Program& program) {
    const std::optional<std::string> failure = setNewCommand(program, trimmedCommandLine(program.sys));
    if (!failure) return;
    attempt([&] {
        program.sys.reportFailure(getExeBaseName(program.location) + ": the command was not handed over: " + *failure);
    });
    program.sys.endProcess(kStartFailureExitCode);
}

bool residentFound(const Program& program) {
    bool found = false;
    attempt([&] { found = program.sys.instanceExists(getInstanceName(program.location)); });
    return found;
}

// Posts and ends. The resident looks at the mailbox once more after it gave its
// name up, and takes it back while something waits, so a start that still finds
// the name after its post is sure to be taken; one that finds it gone (the
// resident may have looked before the post) returns, to become the resident itself.
void handOver(const Program& program) {
    postOwnCommand(program);
    if (residentFound(program)) program.sys.endProcess(0);
}

// Any failure here ends the process at once: no partial content is ever used.
void readContentFile(Resident& state, int failureCode) {
    std::optional<ContentTables> tables;
    const bool read = attempt([&] {
        const std::string path = state.appFolder + getExeBaseName(state.location) + ".txt";
        std::optional<std::string> bytes = state.sys.readFile(path);
        if (!bytes) return;
        std::string text = state.sys.decodeText(std::move(*bytes));
        // Valid UTF-8 is passed on as it was read; bytes converted go before the
        // tables grow: both at once would double the peak.
        bytes.reset();
        tables = parseContentFile(std::move(text));
    });
    if (!read || !tables) return state.sys.endProcess(failureCode);
    state.content = std::move(*tables);
}

bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string trimmedCommandLine(platform::SystemServices& sys) {
    std::string line;
    // Decoded as every text file is, so that it meets the content file's match texts.
    attempt([&] { line = sys.decodeText(sys.commandLine()); });
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

void startAssistant(Resident& state, const WindowPlatformLoader& loadWindows) {
    platform::SystemServices& sys = state.sys;
    bool posted = false;
    attempt([&] { posted = sys.commandPostedAlready(); });
    if (posted && residentFound(state)) return sys.endProcess(0);
    if (!posted && residentFound(state)) {
        handOver(state);
        posted = true;
    }

    // A start whose command waits in the mailbox has handed it over, even if it
    // cannot run it itself: the next resident will, and a start tried again would double it.
    const int failureCode = posted ? 0 : kStartFailureExitCode;
    state.ending = false;
    if (!attempt([&] { state.ui = &loadWindows(); })) return sys.endProcess(failureCode);
    state.productTitle = kProductTitle;
    for (int slot = 1; slot <= 3; ++slot)
        attempt([&] { state.errorWindows[static_cast<std::size_t>(slot)] = std::make_unique<FrmError>(state, slot); });
    state.appFolder = getAppFolder(state.location);
    readContentFile(state, failureCode);

    // Posted before the name is taken, so that it runs before the command of any
    // start that finds this instance; and only once nothing can fail the start,
    // so that a failed start leaves no command behind.
    if (!posted) postOwnCommand(state);
    state.frmTimer = std::make_unique<FrmTimer>(state);
    // Another start took the name since the look-up: it takes our command too.
    if (!state.frmTimer->load()) return sys.endProcess(0);
    writeLog(state, std::string(45, '='));
    writeLog(state, "Start Assistant");
    attempt([&] { state.lastActivity = sys.clock().localNow(); });
    getFirstCommands(state);
}

void startHandOver(const Program& program, const std::function<void(bool posted)>& startWholeProgram) {
    platform::SystemServices& sys = program.sys;
    const bool resident = residentFound(program);
    std::string line;
    attempt([&] { line = sys.commandLine(); });
    bool posted = false;
    if (resident && isAscii(line) && !isLogging(program)) {
        handOver(program);
        posted = true;
    }
    // Returns only when it could not: the start failed, and says why.
    try {
        startWholeProgram(posted);
    } catch (const std::exception& failure) {
        attempt([&] { sys.reportFailure(getExeBaseName(program.location) + ": " + failure.what()); });
    }
    sys.endProcess(posted ? 0 : kStartFailureExitCode);
}

}  // namespace assistant
