/*
 * Drives a private Xvfb through command-line tools and reads their text output back into numbers.
 * Each tool that talks to the server goes through tool(), which names this server's display.
 * Queries return what they could parse, while the input methods and the screenshot report a failed
 * tool as a failure of the running test and carry on. Clicks build on moveTo(), because xdotool
 * clicks wherever the pointer is.
 */
#include "x_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace assistant::testing {
namespace fs = std::filesystem;

XServer::XServer(int width, int height, const fs::path& logFile)
    : server_(std::make_unique<testkit::Xvfb>(width, height, logFile)) {}

// A started process may not manage the screen yet, so the root window's property is polled for up
// to ten seconds. The pid is kept even when that wait fails, and the destructor still stops the
// process.
bool XServer::startWindowManager(const fs::path& logFile) {
    testkit::ChildOptions options;
    options.output = options.errors = logFile;
    options.noInput = true;
    options.environment = testkit::environmentWith({{"DISPLAY", display()}});
    try {
        windowManager_ = testkit::startChild({"openbox", "--sm-disable"}, options);
    } catch (const std::runtime_error&) {
        return false;
    }
    // A manager that runs names its check window on the root window.
    return testkit::waitUntil(
        [&] { return tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).out.find("window id") != std::string::npos; },
        std::chrono::seconds(10), std::chrono::milliseconds(50));
}

// This body runs before server_ is destroyed, so the window manager is stopped while its display
// still exists.
XServer::~XServer() {
    testkit::stopChild(windowManager_, std::chrono::seconds(10));
}

ToolResult XServer::tool(const std::vector<std::string>& argv) const { return runTool(argv, {"DISPLAY=" + display()}); }

std::vector<XWindow> XServer::windowsTitled(const std::string& title) const {
    std::vector<XWindow> windows;
    // The anchors keep out longer titles that contain this one: the installer's page and message
    // box differ only by a final blank.
    std::istringstream ids(tool({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}).out);
    // One decimal id per line; with no match the first read fails and the result is empty.
    for (unsigned long id = 0; ids >> id;) {
        XWindow window{id};
        // xwininfo, not xdotool: under a window manager xdotool adds the frame's offset once more.
        std::istringstream info(tool({"xwininfo", "-id", std::to_string(id)}).out);
        for (std::string line; std::getline(info, line);) {
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            // Drops the indentation: "  Width: 1024" gives the key "Width" and, after the colon,
            // the value 1024.
            const std::string key = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
            const int value = std::atoi(line.c_str() + colon + 1);
            if (key == "Absolute upper-left X") window.x = value;
            if (key == "Absolute upper-left Y") window.y = value;
            if (key == "Width") window.width = value;
            if (key == "Height") window.height = value;
        }
        windows.push_back(window);
    }
    return windows;
}

std::vector<unsigned long> XServer::stackingOrder() const {
    // xwininfo lists the root's children from the top of the stack down.
    std::vector<unsigned long> order;
    std::istringstream lines(tool({"xwininfo", "-root", "-children"}).out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("0x");
        if (at == std::string::npos || line.find("Window id") != std::string::npos) continue;
        // Reading stops at the blank after the id, so "0x400003 ..." gives 4194307.
        order.push_back(std::stoul(line.substr(at), nullptr, 16));
    }
    return order;
}

void XServer::moveTo(int x, int y) const {
    // --sync waits for the pointer to move, and so for ever when it is there already.
    std::istringstream shell(tool({"xdotool", "getmouselocation", "--shell"}).out);
    // -1 is no place on the screen, so when the position cannot be read the pointer is still
    // moved.
    int atX = -1, atY = -1;
    for (std::string line; std::getline(shell, line);) {
        if (line.rfind("X=", 0) == 0) atX = std::atoi(line.c_str() + 2);
        if (line.rfind("Y=", 0) == 0) atY = std::atoi(line.c_str() + 2);
    }
    if (atX == x && atY == y) return;
    EXPECT_EQ(tool({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)}).status, 0);
}

void XServer::click(int x, int y) const {
    moveTo(x, y);
    EXPECT_EQ(tool({"xdotool", "click", "1"}).status, 0);
}

void XServer::doubleClick(int x, int y) const {
    moveTo(x, y);
    // Both clicks come from one xdotool run, 80 ms apart, so starting a second process cannot
    // stretch the gap.
    EXPECT_EQ(tool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"}).status, 0);
}

void XServer::pressKeys(unsigned long window, const std::vector<std::string>& keys) const {
    // One chained command: --sync waits for the focus to arrive before the first key is sent, and
    // the keys go to whichever window has the focus.
    std::vector<std::string> command{"xdotool", "windowfocus", "--sync", std::to_string(window), "key", "--delay", "40"};
    command.insert(command.end(), keys.begin(), keys.end());
    EXPECT_EQ(tool(command).status, 0);
}

void XServer::screenshot(const fs::path& file) const {
    // Naming the root window captures the whole screen at once; without it import waits for a
    // window to be picked with the mouse.
    EXPECT_EQ(tool({"import", "-display", display(), "-window", "root", file.string()}).status, 0) << file;
}

double XServer::brightness(const fs::path& file, int x, int y, int width, int height) {
    // ImageMagick's geometry form: width 30, height 20 at (5, 7) becomes "30x20+5+7".
    const std::string area = std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" +
                             std::to_string(y);
    // This works on the file alone and needs no display, hence runTool instead of tool().
    const ToolResult result = runTool(
        {"convert", file.string(), "-crop", area, "+repage", "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"});
    // -1 lies outside the 0 to 1 range and marks a failed convert, apart from a black area's 0.
    return result.status == 0 ? std::atof(result.out.c_str()) : -1.0;
}

}  // namespace assistant::testing
