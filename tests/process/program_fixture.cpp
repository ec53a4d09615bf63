/*
 * Gives each test a private copy of the program and watches it from outside through files. SetUp
 * builds the folder tree, paths and environment; launch() starts processes from them and records
 * their pids, which waitExit() drops once they have ended and TearDown() kills if they remain. The
 * log and trace helpers read their file afresh on each call, so a condition passed to waitFor()
 * sees what the processes have written since the last poll. Paths and environment are set only in
 * SetUp, so a derived suite has to call it before using them.
 */
#include "program_fixture.h"

#include "testkit/child_process.h"
#include "testkit/wait_until.h"

#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace assistant::testing {
namespace fs = std::filesystem;

namespace {

// Our trace lines are flat objects of strings and numbers.
TraceEvent parseTraceLine(const std::string& line) {
    TraceEvent event;
    std::size_t at = line.find('{');
    // Each round reads one pair, starting from the brace or comma before it. For
    // {"slot":1,"title":"a, b"} the event gets slot "1" and title "a, b"; numbers stay text, so
    // tests compare them with strings.
    while (at != std::string::npos && at < line.size()) {
        const std::size_t keyStart = line.find('"', at);
        if (keyStart == std::string::npos) break;
        const std::size_t keyEnd = line.find('"', keyStart + 1);
        const std::string key = line.substr(keyStart + 1, keyEnd - keyStart - 1);
        std::size_t valueAt = line.find(':', keyEnd) + 1;
        std::string value;
        if (line[valueAt] == '"') {
            for (++valueAt; valueAt < line.size() && line[valueAt] != '"'; ++valueAt) {
                if (line[valueAt] == '\\') {
                    const char escaped = line[++valueAt];
                    // An escaped character other than n, r or t stands for itself, which covers
                    // the quote and the backslash.
                    value += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
                } else {
                    value += line[valueAt];
                }
            }
            ++valueAt;
        } else {
            while (valueAt < line.size() && line[valueAt] != ',' && line[valueAt] != '}') value += line[valueAt++];
        }
        event[key] = value;
        // The search starts behind the value, so a comma inside a quoted text does not split it.
        at = line.find(',', valueAt);
    }
    return event;
}

}  // namespace

std::string ProgramFixture::readWhole(const fs::path& path) {
    // Binary mode keeps \r\n as it is. A file that does not exist yet gives an empty string, not
    // an error, which lets callers poll for it.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void ProgramFixture::act(const std::string& line) const {
    // Appending keeps earlier actions in the file, and the stream closes at once, so the line is
    // on disk when the call returns.
    std::ofstream(inputPath, std::ios::app) << line << "\n";
}

ProgramFixture::ProgramFixture() : ProgramFixture(ASSISTANT_HEADLESS_EXE, true) {}

// Inside the parentheses the names mean the parameters, outside them the members.
ProgramFixture::ProgramFixture(fs::path program, bool logging) : program(std::move(program)), logging(logging) {}

void ProgramFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The pid keeps test processes that run side by side apart, and the hash of suite and test
    // name, cut to at most five digits, keeps apart the tests within one process.
    name = "tarvik_" + std::to_string(::getpid()) + "_" + std::to_string(std::hash<std::string>{}(
                                                                 std::string(info->test_suite_name()) + info->name()) %
                                                             100000);
    root = fs::temp_directory_path() / ("assistant-" + name);
    // Leftovers under the same name would bring an old log, trace or mailbox into this test.
    fs::remove_all(root);
    appFolder = root / "Assistant";
    fs::create_directories(appFolder);
    // What the program reads beside itself (a window module, pictures) keeps its
    // name; its own files take the test's name.
    const fs::path shippedContent = fs::path(program).replace_extension(".txt");
    // The program and its content file are left out here because they are written below under the
    // test's name.
    for (const fs::directory_entry& entry : fs::directory_iterator(program.parent_path()))
        if (entry.is_regular_file() && entry.path() != program && entry.path() != shippedContent)
            fs::copy_file(entry.path(), appFolder / entry.path().filename());
    executable = appFolder / (name + program.extension().string());
    fs::copy_file(program, executable);
    // The help folder lands beside appFolder, so the relative path ../Parvela from the program's
    // folder holds as it does in the build tree.
    if (const fs::path help = program.parent_path().parent_path() / "Parvela"; fs::is_directory(help))
        fs::copy(help, root / "Parvela", fs::copy_options::recursive);
    // A suite with its own content calls writeContent() again after this SetUp, which overwrites
    // the file.
    writeContent(readWhole(ASSISTANT_SHIPPED_CONTENT));
    logPath = appFolder / (name + ".log");
    // An empty file is enough: its presence switches the log on, and without it the program runs
    // unlogged.
    if (logging) std::ofstream(logPath).flush();
    tracePath = root / "trace.jsonl";
    mailboxPath = root / (name + ".tmp");
    inputPath = root / "input.txt";
    environment["XDG_CONFIG_HOME"] = (root / "config").string();
    // The instance markers of the test's own session.
    const fs::path runtime = root / "runtime";
    fs::create_directories(runtime);
    // Access for the owner alone is what the XDG base directory rules ask of a runtime folder.
    fs::permissions(runtime, fs::perms::owner_all);
    environment["XDG_RUNTIME_DIR"] = runtime.string();
}

void ProgramFixture::TearDown() {
    for (const pid_t pid : started) testkit::killChild(pid);
    // After a failure the folder stays, with its log, trace and content.
    if (!HasFailure()) fs::remove_all(root);
}

void ProgramFixture::writeContent(const std::string& text) const {
    std::ofstream(appFolder / (name + ".txt"), std::ios::binary) << text;
}

pid_t ProgramFixture::launch(const std::vector<std::string>& arguments, const LaunchOptions& options) {
    // The launcher ("wine") is found on PATH; the program itself is a path.
    std::vector<std::string> argv = launcher;
    argv.push_back(executable.string());
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Working on a copy leaves environment as the test set it; the trace and input paths are put
    // in last and win over entries of the same name.
    testkit::Variables variables = environment;
    variables["ASSISTANT_TRACE"] = tracePath.string();
    variables["ASSISTANT_HEADLESS_INPUT"] = inputPath.string();
    testkit::ChildOptions child;
    child.folder = options.folder.empty() ? root : options.folder;
    child.errors = options.errors;
    // None of the caller's own ASSISTANT_ settings reach the program.
    child.environment = testkit::environmentWith(variables, {"ASSISTANT_"});
    const pid_t pid = testkit::startChild(argv, child);
    // The lock covers only the list, so several threads can start processes at the same time.
    const std::lock_guard lock(startedLock);
    started.push_back(pid);
    return pid;
}

std::optional<int> ProgramFixture::waitExit(pid_t pid, std::chrono::milliseconds timeout) {
    const std::optional<int> code = testkit::waitChild(pid, timeout);
    // After a timeout the pid stays in the list and TearDown() still kills the process. An ended
    // one is removed, as the system may give its pid to another process.
    if (code) {
        const std::lock_guard lock(startedLock);
        std::erase(started, pid);
    }
    return code;
}

std::vector<std::string> ProgramFixture::logTexts() const {
    std::vector<std::string> texts;
    std::istringstream lines(readWhole(logPath));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the first separator counts, and its five characters are dropped with what stands
        // before them. A line without one is kept whole.
        const std::size_t separator = line.find("  -  ");
        texts.push_back(separator == std::string::npos ? line : line.substr(separator + 5));
    }
    return texts;
}

std::vector<std::string> ProgramFixture::commandsRun() const {
    std::vector<std::string> run;
    // The prefix is 16 characters and the closing " )" is 2, hence 18: a line of 21 characters
    // around E01 gives 3 characters back, and an empty command, 18 long, gives an empty string.
    for (const std::string& text : logTexts())
        if (text.starts_with("              ( ")) run.push_back(text.substr(16, text.size() - 18));
    return run;
}

void ProgramFixture::leaveInMailbox(const std::string& prefix, int count) const {
    std::ofstream mailbox(mailboxPath, std::ios::binary);
    // The bar comes before each command, so prefix F and count 3 give |F0|F1|F2.
    for (int i = 0; i < count; ++i) mailbox << "|" << prefix << i;
}

::testing::AssertionResult eachOnceInOrder(const std::vector<std::string>& run, const std::vector<std::string>& prefixes,
                                           int each) {
    for (const std::string& prefix : prefixes) {
        int next = 0;
        for (const std::string& command : run) {
            // Commands of other prefixes are passed over, so different prefixes may interleave
            // freely; only the order within one prefix is checked.
            if (!command.starts_with(prefix) || command.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
                continue;
            // A gap and a repeat both fail here: after F0, either F2 or a second F0 is reported
            // where F1 was due.
            if (command != prefix + std::to_string(next))
                return ::testing::AssertionFailure() << command << " where " << prefix << next << " was due";
            ++next;
        }
        // Catches a run that stops early or goes on too long, such as F0 and F1 when three were
        // due.
        if (next != each) return ::testing::AssertionFailure() << prefix << ": " << next << " of " << each;
    }
    return ::testing::AssertionSuccess();
}

int ProgramFixture::countLogged(const std::string& text) const {
    int count = 0;
    // The whole text has to be equal; a line that merely contains it does not count.
    for (const std::string& logged : logTexts()) count += logged == text;
    return count;
}

std::vector<TraceEvent> ProgramFixture::trace() const {
    std::vector<TraceEvent> events;
    std::istringstream lines(readWhole(tracePath));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) events.push_back(parseTraceLine(line));
    return events;
}

int ProgramFixture::traceCount(const TraceEvent& wanted) const {
    int count = 0;
    for (const TraceEvent& event : trace()) {
        bool all = true;
        // The key is looked for before at() is called, which would throw on a missing one. Fields
        // of the event that are not in wanted are ignored, so an empty wanted matches every line.
        for (const auto& [key, value] : wanted) all = all && event.count(key) && event.at(key) == value;
        count += all;
    }
    return count;
}

bool ProgramFixture::traceHas(const TraceEvent& wanted) const { return traceCount(wanted) > 0; }

bool ProgramFixture::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    // The condition is tried about every 20 ms, so it should be cheap and free of side effects
    // that must happen only once.
    return testkit::waitUntil(condition, timeout, std::chrono::milliseconds(20));
}

}  // namespace assistant::testing
