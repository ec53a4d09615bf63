#include "programs/user.h"

#include "platform/design.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"
#include "windows/frm_test.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

namespace assistant::testing {
namespace {

constexpr double kTwipsPerPixel = 12.0;
constexpr int kSizeTolerance = 2;

class HeadlessUser : public User {
public:
    explicit HeadlessUser(std::filesystem::path inputFile) : inputFile_(std::move(inputFile)) {}
    bool reach(const std::string&) override { return true; }
    bool click(const std::string& window, const std::string& control, int index) override {
        return act("click " + window + " " + control + (index >= 0 ? "(" + std::to_string(index) + ")" : ""));
    }
    bool doubleClick(const std::string& window) override { return act("dblclick " + window); }
    bool select(const std::string& window, const std::string& control, int row) override {
        return act("select " + window + " " + control + " " + std::to_string(row));
    }
    bool press(const std::string& window, const std::vector<std::string>& keys) override {
        for (const std::string& key : keys) act("key " + window + " " + key);
        return true;
    }

private:
    bool act(const std::string& line) const {
        std::ofstream(inputFile_, std::ios::app) << line << "\n";
        return true;
    }
    std::filesystem::path inputFile_;
};

// Windows are found by title and by their design's client size at a scale of one.
class ScreenUser : public User {
public:
    explicit ScreenUser(const XServer& x) : x_(x) {}
    bool reach(const std::string& window) override { return find(window, designOf(window)).has_value(); }
    bool click(const std::string& window, const std::string& control, int index) override {
        const platform::WindowDesign design = designOf(window);
        const std::optional<XWindow> found = find(window, design);
        if (!found) return false;
        const platform::RectTwips r = controlRect(design, control, index);
        clickAt(*found, r.left + r.width / 2.0, r.top + r.height / 2.0);
        return true;
    }
    bool doubleClick(const std::string& window) override {
        const std::optional<XWindow> found = find(window, designOf(window));
        if (!found) return false;
        // The left margin beside the front panel's picture holds no control.
        const auto [px, py] = at(*found, 60, 4800);
        x_.doubleClick(px, py);
        return true;
    }
    bool select(const std::string& window, const std::string& control, int row) override {
        const platform::WindowDesign design = designOf(window);
        const std::optional<XWindow> found = find(window, design);
        if (!found) return false;
        // Rows of a list in the design's font are 195 twips (13 pixels) high.
        const platform::RectTwips r = controlRect(design, control, -1);
        clickAt(*found, r.left + 480, r.top + 120 + 195.0 * row);
        return true;
    }
    bool press(const std::string& window, const std::vector<std::string>& keys) override {
        const std::optional<XWindow> found = find(window, designOf(window));
        if (!found) return false;
        x_.pressKeys(found->id, keys);
        return true;
    }

private:
    static platform::WindowDesign designOf(const std::string& window) {
        if (window == "frmMain") return frmMainDesign();
        if (window == "frmTest") return frmTestDesign();
        if (window.rfind("frmError", 0) == 0) return frmErrorDesign();
        throw std::invalid_argument("no window " + window);
    }
    static platform::RectTwips controlRect(const platform::WindowDesign& design, const std::string& name, int index) {
        for (const platform::ControlDesign& control : design.controls)
            if (control.name == name && control.index == index) return control.rect;
        throw std::invalid_argument("no control " + name + " in " + design.name);
    }
    static int slotOf(const std::string& window) {
        const std::size_t colon = window.find(':');
        return colon == std::string::npos ? 1 : std::atoi(window.c_str() + colon + 1);
    }
    // The window of that name: a pop-up's slot counts its windows in the order they were made.
    std::optional<XWindow> find(const std::string& window, const platform::WindowDesign& design) const {
        const std::string title = window == "frmTest" ? "Kelvo Lumetta Q40 Series Assistant Test"
                                                      : "Kelvo Lumetta Q40 Series Assistant";
        const int width = static_cast<int>(std::lround(design.clientWidth / kTwipsPerPixel));
        const int height = static_cast<int>(std::lround(design.clientHeight / kTwipsPerPixel));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            std::vector<XWindow> matching;
            for (const XWindow& candidate : x_.windowsTitled(title))
                if (std::abs(candidate.width - width) <= kSizeTolerance &&
                    std::abs(candidate.height - height) <= kSizeTolerance)
                    matching.push_back(candidate);
            std::sort(matching.begin(), matching.end(), [](const XWindow& a, const XWindow& b) { return a.id < b.id; });
            const std::size_t wanted = window.rfind("frmError", 0) == 0 ? static_cast<std::size_t>(slotOf(window)) : 1;
            if (matching.size() >= wanted) return matching[wanted - 1];
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }
    std::pair<int, int> at(const XWindow& window, double twipsX, double twipsY) const {
        return {window.x + static_cast<int>(std::lround(twipsX / kTwipsPerPixel)),
                window.y + static_cast<int>(std::lround(twipsY / kTwipsPerPixel))};
    }
    void clickAt(const XWindow& window, double twipsX, double twipsY) const {
        const auto [px, py] = at(window, twipsX, twipsY);
        x_.click(px, py);
    }

    const XServer& x_;
};

}  // namespace

std::unique_ptr<User> headlessUser(std::filesystem::path inputFile) {
    return std::make_unique<HeadlessUser>(std::move(inputFile));
}

std::unique_ptr<User> screenUser(const XServer& x) { return std::make_unique<ScreenUser>(x); }

}  // namespace assistant::testing
