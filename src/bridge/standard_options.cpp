/*
 * Compares the option exactly and writes the given usage or a text built from the version
 * constants to standard output; any other word prints nothing and returns false, so the caller
 * goes on.
 */
#include "bridge/standard_options.h"

#include "version_info.h"

#include <cstdio>
#include <string>

namespace assistant::bridge {

bool answerStandardOption(std::string_view option, std::string_view program, std::string_view usage) {
    std::string text;
    if (option == "--help")
        text = usage;
    else if (option == "--version")
        text = std::string(program) + " " + version::kProductVersion + "\n" + version::kProductName + "\n" +
               version::kLegalCopyright + " " + version::kCompanyName + "\n";
    else
        return false;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return true;
}

}  // namespace assistant::bridge
