/*
 * Lists the headless build first, then whichever of the desktop and Windows builds had an
 * executable path defined at compile time.
 */
#include "programs/program_builds.h"

namespace assistant::testing {

std::vector<Build> programBuilds() {
    std::vector<Build> builds{{BuildKind::Headless, "headless", 1, ASSISTANT_HEADLESS_EXE}};
#ifdef ASSISTANT_LINUX_EXE
    builds.push_back({BuildKind::Desktop, "desktop", 2, ASSISTANT_LINUX_EXE});
#endif
#ifdef ASSISTANT_WINDOWS_EXE
    builds.push_back({BuildKind::Windows, "windows", 3, ASSISTANT_WINDOWS_EXE});
#endif
    return builds;
}

}  // namespace assistant::testing
