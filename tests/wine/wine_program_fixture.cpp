/*
 * Puts the tests and the Windows tools they call into one Wine session. The session's variables
 * are read once from the output of wine-run, parsed into a map and kept for the life of the test
 * process. SetUp copies them into the fixture's environment for the programs a test launches, and
 * runTool hands the same map to tools such as reg, so both work on the same registry.
 */
#include "wine/wine_program_fixture.h"

#include "testkit/child_process.h"

#include <map>
#include <stdexcept>

namespace assistant::testing {
namespace {

// The session's variables, as `wine-run --env` prints them: made once per run.
const std::map<std::string, std::string>& sessionEnvironment() {
    // If the lambda throws, the static stays uninitialised and the next call tries again.
    static const std::map<std::string, std::string> variables = [] {
        std::map<std::string, std::string> result;
        // The first start of a session makes its prefix, which takes a while.
        const std::vector<std::string> session{std::string("ASSISTANT_WINE_SESSION=") + ASSISTANT_WINE_SESSION};
        const std::string text = testkit::runTool({ASSISTANT_WINE_RUN, "--env"}, session, std::chrono::minutes(5)).out;
        // export A='x' B=y ...
        std::size_t at = text.find("export ");
        // Without an "export " the position is the end of the text, the loop is skipped and the
        // check below throws with the whole output.
        at = at == std::string::npos ? text.size() : at + 7;
        while (at < text.size()) {
            const std::size_t equals = text.find('=', at);
            if (equals == std::string::npos) break;
            const std::string key = text.substr(at, equals - at);
            std::size_t end;
            std::string value;
            // In export A='x' B=y the first value lies between the quotes and may hold spaces; end
            // is then moved past the closing quote. B's value runs to the next space or newline,
            // or to the end of the text.
            if (text[equals + 1] == '\'') {
                end = text.find('\'', equals + 2);
                value = text.substr(equals + 2, end - equals - 2);
                ++end;
            } else {
                end = text.find_first_of(" \n", equals + 1);
                value = text.substr(equals + 1, end - equals - 1);
            }
            result[key] = value;
            at = text.find_first_not_of(" \n", end);
        }
        if (!result.count("WINEPREFIX") || !result.count("DISPLAY")) throw std::runtime_error("no Wine session: " + text);
        return result;
    }();
    return variables;
}

}  // namespace

void WineProgramFixture::SetUp() {
    launcher = {ASSISTANT_WINE_LOADER};
    // A derived SetUp that calls this one first can still replace or add variables afterwards, as
    // the code page test does with LANG.
    for (const auto& [key, value] : sessionEnvironment()) environment[key] = value;
    ProgramFixture::SetUp();
}

std::string WineProgramFixture::runTool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{ASSISTANT_WINE_LOADER};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    testkit::ChildOptions options;
    options.errors = "/dev/null";
    // The session's own variables are used, not the fixture's environment member, so what a test
    // adds there does not reach the tool.
    options.environment = testkit::environmentWith(sessionEnvironment());
    return testkit::runTool(argv, options, std::chrono::seconds(60)).out;
}

}  // namespace assistant::testing
