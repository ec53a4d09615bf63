// The front-panel window: the control-panel picture with its hot spots, the
// title and explanation of the feature last clicked, the help links, the
// "Don't show on card insertion" choice and the Close button.
#pragma once

#include "platform/window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assistant {

struct ResidentWindows;

platform::WindowDesign frmMainDesign();

class FrmMain {
public:
    explicit FrmMain(ResidentWindows& state);

    // Puts the window into its starting state and shows it, loading it first.
    void doRunNormal();
    platform::Window& window() { return window_; }

    // Hot spots: the number (1 to n) of the first feature strictly containing
    // the point, or -1.
    std::int16_t findFeature(float x, float y) const;

    std::int32_t titleFontSize() const { return titleFontSize_; }
    const std::string& detailTopic() const { return detailTopic_; }

private:
    void onLoad();
    void onDontShowClick();
    void onBackgroundDblClick();
    // frame 0 is the hover highlight, 1 the selection; k indexes features, -1 hides.
    void showHighlight(int frame, int k);
    void showDetailLink();
    void onPictureMouseMove(float x, float y);
    void onPictureClick();
    // The keyboard's and screen readers' way to the features (keyboard_features.cpp).
    std::vector<int> reachableFeatures() const;
    void showFeatureParts();
    bool onPictureKey(platform::Key key);
    void pointAtFeature(int k);
    void clickFeature(int k);

    ResidentWindows& state_;
    platform::Window window_;
    std::int32_t titleFontSize_ = 0;
    std::optional<float> lastX_, lastY_;  // empty until the pointer first moves over the picture
    std::string detailTopic_;
    int keyFeature_ = -1;  // the feature the keyboard points at, an index into features; -1: none
};

}  // namespace assistant
