// The Windows program under Wine on a private X server: the desktop fixture with
// a Wine prefix of the test's own (wine_prefix.h), its own wineserver and the
// screen's resolution given to Wine as its dots per inch.
#pragma once

#include "e2e/desktop_fixture.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assistant::testing {

class WineFixture : public DesktopFixture {
protected:
    explicit WineFixture(Scale scale = kScaleOne, bool logging = false, std::string language = "en_US.UTF-8");

    void SetUp() override;
    void TearDown() override;
    void configureSession() override;

    // Runs a program of Wine's (wine, wineserver) in the test's session and
    // waits for it; its exit code, and its output in `output` when given.
    int runWine(const std::vector<std::string>& argv, std::string* output = nullptr);
    // A value under HKEY_CURRENT_USER as `wine reg query` shows it ("0x1"), or nothing.
    std::optional<std::string> registryValue(const std::string& key, const std::string& name);

    std::filesystem::path prefix;

private:
    std::string language_;
};

}  // namespace assistant::testing
