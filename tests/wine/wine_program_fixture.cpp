#include "wine/wine_program_fixture.h"

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

namespace assistant::testing {
namespace {

std::string outputOf(const std::string& command) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string text;
    char buffer[512];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe.get())) text.append(buffer, got);
    return text;
}

// The session's variables, as `wine-run --env` prints them: made once per run.
const std::map<std::string, std::string>& sessionEnvironment() {
    static const std::map<std::string, std::string> variables = [] {
        std::map<std::string, std::string> result;
        const std::string command = std::string("ASSISTANT_WINE_SESSION='") + ASSISTANT_WINE_SESSION + "' '" +
                                    ASSISTANT_WINE_RUN + "' --env";
        const std::string text = outputOf(command);
        // export A='x' B=y ...
        std::size_t at = text.find("export ");
        at = at == std::string::npos ? text.size() : at + 7;
        while (at < text.size()) {
            const std::size_t equals = text.find('=', at);
            if (equals == std::string::npos) break;
            const std::string key = text.substr(at, equals - at);
            std::size_t end;
            std::string value;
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
    for (const auto& [key, value] : sessionEnvironment()) environment[key] = value;
    ProgramFixture::SetUp();
}

std::string WineProgramFixture::runTool(const std::vector<std::string>& arguments) const {
    std::string command;
    for (const auto& [key, value] : sessionEnvironment()) command += key + "='" + value + "' ";
    command += ASSISTANT_WINE_LOADER;
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    return outputOf(command + " 2>/dev/null");
}

}  // namespace assistant::testing
