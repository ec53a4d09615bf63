// The window trace: one JSON object per line for every change of a window's
// state, appended to the file that ASSISTANT_TRACE names. Tests read it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace assistant::platform {

class WindowTrace {
public:
    // sink appends one line to the trace file in a single write.
    WindowTrace(long pid, std::function<void(std::string_view)> sink);

    void windowEvent(const std::string& window, int slot, const char* event,
                     const std::string* title, const std::string* text);
    void exitEvent(int code);

    static std::string jsonString(std::string_view text);

private:
    long pid_;
    std::function<void(std::string_view)> sink_;
};

}  // namespace assistant::platform
