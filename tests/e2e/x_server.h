// A private X server (Xvfb) for one test, and the X tools that drive and look
// at it: xdotool to find, point and click, xwininfo for the stacking order,
// ImageMagick for screenshots.
#pragma once

#include "testkit/child_process.h"
#include "testkit/wait_until.h"
#include "testkit/xvfb.h"

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace assistant::testing {

using testkit::isInstalled;
using testkit::runTool;
using testkit::ToolResult;

struct XWindow {
    unsigned long id = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

class XServer {
public:
    // Starts a private Xvfb (testkit/xvfb.h) and waits until it accepts clients.
    XServer(int width, int height, const std::filesystem::path& logFile);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return server_->display(); }

    // Starts a window manager (openbox) on this server and waits until it manages
    // the screen; it ends with the server. False when it did not come up.
    bool startWindowManager(const std::filesystem::path& logFile);

    // Mapped windows whose title is exactly `title`, with their place and size.
    std::vector<XWindow> windowsTitled(const std::string& title) const;
    // The top-level windows, the topmost first.
    std::vector<unsigned long> stackingOrder() const;
    void moveTo(int x, int y) const;
    void click(int x, int y) const;
    void doubleClick(int x, int y) const;
    // Gives the window the keyboard focus and types keys there (xdotool's names: "F1", "Tab", "Return").
    void pressKeys(unsigned long window, const std::vector<std::string>& keys) const;
    void screenshot(const std::filesystem::path& file) const;
    // The mean brightness (0 to 1) of a rectangle of a screenshot.
    static double brightness(const std::filesystem::path& file, int x, int y, int width, int height);

private:
    ToolResult tool(const std::vector<std::string>& argv) const;

    std::unique_ptr<testkit::Xvfb> server_;
    pid_t windowManager_ = -1;
};

}  // namespace assistant::testing
