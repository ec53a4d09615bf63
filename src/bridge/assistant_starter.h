// Starts the assistant once per command, without a shell, in its working
// folder, one start after the other: a start that hands its command over ends
// within milliseconds, and the next waits for it so that the commands reach the
// mailbox in order. A start that is still running after a moment has become the
// resident instance; it is reaped when it ends. A start that cannot be made or
// ends with a failure did not hand its command over.
#pragma once

#include "bridge/bridge_session.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <vector>

namespace assistant::bridge {

class AssistantStarter : public CommandStarter {
public:
    AssistantStarter(std::filesystem::path assistant, std::filesystem::path workingFolder,
                     std::chrono::milliseconds settleTime = std::chrono::seconds(1));
    AssistantStarter(const AssistantStarter&) = delete;
    AssistantStarter& operator=(const AssistantStarter&) = delete;

    std::optional<std::string> start(const std::string& command) override;
    void reapFinished();

private:
    // True when the child ended within the settle time; its wait status in `status`.
    bool waitSettled(pid_t pid, int& status) const;

    std::filesystem::path assistant_;
    std::filesystem::path workingFolder_;
    std::chrono::milliseconds settleTime_;
    std::vector<pid_t> running_;
};

}  // namespace assistant::bridge
