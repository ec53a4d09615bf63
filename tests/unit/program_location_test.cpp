#include "base/program_location.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace assistant {
namespace {

struct LocationCase {
    std::string exePath;
    std::string folder;
    std::string baseName;
    std::string name;  // of the case, in the test's name
};

// GoogleTest finds this through the namespace of LocationCase, so it has to stay beside the
// struct; a failure then prints the case's name.
void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }

class ProgramLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(ProgramLocation, FolderAndBaseNameComeFromTheExecutablesPath) {
    testing::FakeServices sys;
    sys.exePath = GetParam().exePath;
    const auto location = takeProgramLocation(sys);
    EXPECT_EQ(getAppFolder(location), GetParam().folder);
    EXPECT_EQ(getExeBaseName(location), GetParam().baseName);
    EXPECT_EQ(getInstanceName(location), GetParam().baseName);
}

// The folder keeps its trailing backslash, and just the last dot ends the base name:
// copy.of.monitor.exe gives copy.of.monitor. Without a backslash the folder is empty.
INSTANTIATE_TEST_SUITE_P(Paths, ProgramLocation,
                         ::testing::Values(LocationCase{"C:\\Program Files\\Assistant\\tarvikmon.exe",
                                                        "C:\\Program Files\\Assistant\\", "tarvikmon", "in_a_folder"},
                                           LocationCase{"C:\\tarvikmon.exe", "C:\\", "tarvikmon", "at_the_drive_root"},
                                           LocationCase{"C:\\Apps\\copy.of.monitor.exe", "C:\\Apps\\", "copy.of.monitor",
                                                        "name_with_dots"},
                                           LocationCase{"tarvikmon.exe", "", "tarvikmon", "no_folder"},
                                           LocationCase{"", "", "", "empty_path"}),
                         [](const ::testing::TestParamInfo<LocationCase>& info) { return info.param.name; });

TEST(CopyrightText, JoinsNoticeAndCompanyAndShrinksWhenValuesAreMissing) {
    testing::FakeServices sys;
    sys.version = {"5.00.0017", "5.00.0017", "Kelvodyne", "Copyright (c) 2003 Kelvodyne"};
    EXPECT_EQ(getCopyrightText(sys), "Copyright (c) 2003 Kelvodyne - Kelvodyne");
    // An empty notice drops out, yet the separator stays in front of the company.
    sys.version.legalCopyright.clear();
    EXPECT_EQ(getCopyrightText(sys), " - Kelvodyne");
}

}  // namespace
}  // namespace assistant
