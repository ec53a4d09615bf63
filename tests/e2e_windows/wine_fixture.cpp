#include "wine_fixture.h"

#include "wine_prefix.h"

#include <sstream>

namespace assistant::testing {
namespace fs = std::filesystem;

WineFixture::WineFixture(Scale scale, bool logging, std::string language)
    : DesktopFixture(scale, logging, ASSISTANT_WINDOWS_EXE), language_(std::move(language)) {}

void WineFixture::SetUp() {
    ASSERT_TRUE(fs::is_regular_file(ASSISTANT_WINE_LOADER) && isInstalled("wineserver"))
        << "Wine is missing; ./go installs it";
    ASSERT_TRUE(fs::is_regular_file(ASSISTANT_WINDOWS_EXE))
        << ASSISTANT_WINDOWS_EXE << " is missing: ./go builds the Windows program";
    DesktopFixture::SetUp();
    std::string why;
    ASSERT_TRUE(makeWinePrefix(prefix, why)) << why;
    // One wineserver for the whole test, so that each start is quick.
    ASSERT_EQ(runWine({"wineserver", "-p"}), 0);
    const int dpi = static_cast<int>(96 * scale.factor);
    ASSERT_EQ(runWine({ASSISTANT_WINE_LOADER, "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                       "REG_DWORD", "/d", std::to_string(dpi), "/f"}),
              0);
}

void WineFixture::TearDown() {
    // A test skipped before SetUp has no prefix: a wineserver without one would be the user's own.
    if (!prefix.empty()) {
        runWine({"wineserver", "-k"});
        runWine({"wineserver", "-w"});
    }
    DesktopFixture::TearDown();
}

void WineFixture::configureSession() {
    prefix = root / "prefix";
    environment["WINEPREFIX"] = prefix.string();
    environment["WINEDLLOVERRIDES"] = kWineDllOverrides;
    environment["WINEDEBUG"] = "-all";
    // The locale gives Wine its ANSI code page; Wine reads its name from LC_ALL
    // even where the system has no such locale installed.
    environment["LANG"] = language_;
    environment["LC_ALL"] = language_;
    launcher = {ASSISTANT_WINE_LOADER};
}

int WineFixture::runWine(const std::vector<std::string>& argv, std::string* output) {
    const fs::path file = root / "wine-tool.log";
    const int status = assistant::testing::runWine(argv, environment, file);
    if (output) *output = readWhole(file);
    return status;
}

std::optional<std::string> WineFixture::registryValue(const std::string& key, const std::string& name) {
    std::string output;
    if (runWine({ASSISTANT_WINE_LOADER, "reg", "query", "HKCU\\" + key, "/v", name}, &output) != 0) return std::nullopt;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word, type, value;
        if (words >> word >> type >> value && word == name) return value;
    }
    return std::nullopt;
}

}  // namespace assistant::testing
