// A help viewer that a window platform can offer (the desktop build's own help
// window); the system services hand help requests to it.
#pragma once

#include <cstdint>
#include <string>

namespace assistant::platform {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // target: the help file path, optionally followed by "::/" and a topic.
    virtual std::intptr_t display(const std::string& target) = 0;
    virtual void closeAll() = 0;
};

}  // namespace assistant::platform
