/*
 * Each event is put together as one complete JSON object with its line end and handed to the sink
 * in a single call, so no partial line is ever passed on. Variable text goes through one escaping
 * routine, numbers are written bare.
 */
#include "platform/window_trace.h"

#include <cstdio>

namespace assistant::platform {

WindowTrace::WindowTrace(long pid, std::function<void(std::string_view)> sink)
    : pid_(pid), sink_(std::move(sink)) {}

std::string WindowTrace::jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the test below
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", byte);
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

void WindowTrace::windowEvent(const std::string& window, int slot, const char* event,
                              const std::string* title, const std::string* text) {
    std::string line = "{\"pid\":" + std::to_string(pid_) + ",\"window\":" + jsonString(window);
    // A slot of zero or less leaves the key out.
    if (slot > 0) line += ",\"slot\":" + std::to_string(slot);
    line += ",\"event\":" + jsonString(event);
    // A null pointer omits the key, while an empty string still writes "".
    if (title) line += ",\"title\":" + jsonString(*title);
    if (text) line += ",\"text\":" + jsonString(*text);
    line += "}\n";
    sink_(line);
}

void WindowTrace::exitEvent(int code) {
    sink_("{\"pid\":" + std::to_string(pid_) + ",\"event\":\"exit\",\"code\":" + std::to_string(code) + "}\n");
}

}  // namespace assistant::platform
