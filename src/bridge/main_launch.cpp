// tarvikmon-launch: starts the assistant of the user's language (the one beside it,
// or that of languages/<language>) with the arguments given, in the per-user folder
// where the bridge starts it too, so that the menu entry's starts and the printer
// events' starts share one mailbox, and so one resident, whatever their languages.
#include "bridge/language_choice.h"
#include "bridge/standard_options.h"
#include "bridge/working_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: tarvikmon-launch [COMMAND...] | --help | --version\n"
    "Starts the assistant in the language of the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)\n"
    "with the command, in $XDG_RUNTIME_DIR/tarvikmon, where the menu entry's, the printer\n"
    "bridge's and these starts reach the same resident assistant.\n"
    "Without a command it shows the printer's control panel.\n";

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // Only as the one argument: any other is the assistant's command.
    if (argc == 2 && assistant::bridge::answerStandardOption(argv[1], "tarvikmon-launch", kUsage)) return 0;
    try {
        const fs::path folder = assistant::bridge::prepareAssistantWorkingFolder();
        const std::string assistant =
            assistant::bridge::assistantForLocale(fs::read_symlink("/proc/self/exe").parent_path(),
                                                  ASSISTANT_PROGRAM_LANGUAGE,
                                                  assistant::bridge::LocaleVariables::fromEnvironment())
                .string();
        if (::chdir(folder.c_str()) != 0) {
            std::fprintf(stderr, "tarvikmon-launch: cannot enter %s: %s\n", folder.c_str(), std::strerror(errno));
            return 1;
        }
        argv[0] = const_cast<char*>(assistant.c_str());
        ::execv(assistant.c_str(), argv);
        std::fprintf(stderr, "tarvikmon-launch: cannot start %s: %s\n", assistant.c_str(), std::strerror(errno));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarvikmon-launch: %s\n", error.what());
    }
    return 1;
}
