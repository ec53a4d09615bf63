// A mailbox batch of any bytes through the interpreter of a resident instance
// on the headless platform, with the shipped content and logging on.
#include "commands/command_interpreter.h"
#include "platform/headless/headless_window_platform.h"
#include "startup/resident.h"
#include "startup/start_assistant.h"
#include "support/fake_services.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

const std::string& shippedContent() {
    // Read once and kept for every later input of the process; binary mode leaves the line ends as
    // the file has them, and a file that does not open gives an empty text.
    static const std::string content = [] {
        std::ifstream file(ASSISTANT_SHIPPED_CONTENT, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }();
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace assistant;
    testing::FakeServices sys;
    sys.files["C:\\Apps\\Assistant\\tarvikmon.txt"] = shippedContent();
    sys.enableLog();
    // Declared outside the inner block, so that the window platform is still there while the state
    // is destroyed at the block's end.
    std::unique_ptr<platform::headless::HeadlessWindowPlatform> ui;
    {
        Resident state(sys);
        try {
            startAssistant(state, [&]() -> platform::WindowPlatform& {
                ui = std::make_unique<platform::headless::HeadlessWindowPlatform>(sys.fakeClock, nullptr);
                return *ui;
            });
            // Put in place only after the start has returned, right before the call that takes up
            // a command.
            sys.files["tarvikmon.tmp"] = std::string(reinterpret_cast<const char*>(data), size);
            getNewCommand(state);
            ui->runFor(1000);
        } catch (const platform::ProcessEnded&) {
        }
    }
    return 0;
}
