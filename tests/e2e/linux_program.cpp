/*
 * Supplies DesktopFixture with the program path compiled in as ASSISTANT_LINUX_EXE.
 */
#include "desktop_fixture.h"

namespace assistant::testing {

std::filesystem::path DesktopFixture::linuxProgram() { return ASSISTANT_LINUX_EXE; }

}  // namespace assistant::testing
