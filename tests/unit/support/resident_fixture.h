// A resident instance on the headless platform with fake system services:
// start it, move time, and see whether and how the process ended.
#pragma once

#include "platform/headless/headless_window_platform.h"
#include "startup/resident.h"
#include "startup/start_assistant.h"
#include "support/content_builder.h"
#include "support/fake_services.h"
#include "support/process_end.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace assistant::testing {

class ResidentFixture : public ::testing::Test {
protected:
    static constexpr const char* kContentPath = "C:\\Apps\\Assistant\\tarvikmon.txt";
    static constexpr const char* kMailboxPath = "tarvikmon.tmp";

    void writeContent(const ContentSpec& spec = {}) { sys.files[kContentPath] = buildContentFile(spec); }

    std::optional<int> start(const std::string& commandLine) {
        sys.commandLineText = commandLine;
        return ends([&] { startAssistant(state, loader); });
    }
    std::optional<int> runFor(int milliseconds) {
        return ends([&] { ui->runFor(milliseconds); });
    }

    FakeServices sys;
    std::unique_ptr<platform::headless::HeadlessWindowPlatform> ui;  // outlives the windows in state
    Resident state{sys};
    WindowPlatformLoader loader = [this]() -> platform::WindowPlatform& {
        ui = std::make_unique<platform::headless::HeadlessWindowPlatform>(sys.fakeClock, nullptr);
        return *ui;
    };
};

}  // namespace assistant::testing
