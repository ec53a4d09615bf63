// Wine prefixes of one test's own: made from a template prefix made once per
// build folder, their files shared by hard links where the file system allows
// (copied where it does not, as when the temporary folder lies on another), their
// registry always a copy of their own.
#pragma once

#include "testkit/child_process.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace assistant::testing {

// No Mono or Gecko: nothing from the network.
inline constexpr const char* kWineDllOverrides = "mscoree,mshtml=";

// Fills `prefix` (which must not exist) from the build folder's template prefix;
// false, with the reason in `why`, when there is no template.
bool makeWinePrefix(const std::filesystem::path& prefix, std::string& why);

// Copies the tree `from` into `to`, linking each file where it can.
void linkOrCopyTree(const std::filesystem::path& from, const std::filesystem::path& to);

// Runs a program of Wine's (wine, wineserver) with this environment and waits for
// it; its exit code, or -1 (and killed) after the timeout. Its output goes to a
// file, not a pipe: the programs that Wine leaves running keep it open.
int runWine(const std::vector<std::string>& argv, const testkit::Variables& changes,
            const std::filesystem::path& output, std::chrono::seconds timeout = std::chrono::seconds(60));

}  // namespace assistant::testing
