// The front panel's hot spots: the features of the content file as regions of
// the picture, with the tooltip, the hover and selection frames and the click.
#include "windows/frm_main.h"

#include "base/attempt.h"
#include "windows/resident_windows.h"
#include "services/caption_fitting.h"

#include <limits>
#include <stdexcept>

namespace assistant {
namespace {

// A 32-bit difference, as the frame's size is; a rectangle beyond it fails the move.
float extent(std::int32_t from, std::int32_t to) {
    const std::int64_t difference = static_cast<std::int64_t>(to) - from;
    if (difference < std::numeric_limits<std::int32_t>::min() || difference > std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("rectangle too large");
    return static_cast<float>(difference);
}

}  // namespace

std::int16_t FrmMain::findFeature(float x, float y) const {
    const double px = x, py = y;
    for (std::size_t i = 0; i < state_.content.features.size(); ++i) {
        const FeatureEdges& f = state_.content.features.edges(i);
        // Bounds are exclusive; the first feature in the file wins an overlap.
        if (px > f.left && py > f.top && px < f.right && py < f.bottom) return static_cast<std::int16_t>(i + 1);
    }
    return -1;
}

void FrmMain::showHighlight(int frame, int k) {
    platform::Control& shape = window_.control("Shape1", frame);
    if (k == -1) {
        shape.setVisible(false);
        return;
    }
    const FeatureEdges& f = state_.content.features.edges(static_cast<std::size_t>(k));
    attempt([&] {
        shape.move(static_cast<float>(f.left), static_cast<float>(f.top), extent(f.left, f.right),
                   extent(f.top, f.bottom));
    });
    shape.setVisible(true);
}

// No memory of the feature under the pointer: every movement sets the tooltip
// and the hover frame again.
void FrmMain::onPictureMouseMove(float x, float y) {
    lastX_ = x;
    lastY_ = y;
    const std::int16_t hit = findFeature(x, y);
    attempt([&] {
        window_.control("Picture1").setToolTip(hit == -1 ? std::string() : std::string(state_.content.features[hit - 1].title));
    });
    attempt([&] { showHighlight(0, hit == -1 ? -1 : hit - 1); });
}

// A click carries no position of its own: it acts where the pointer last moved,
// (0, 0) before any movement.
void FrmMain::onPictureClick() {
    const std::int16_t hit = findFeature(lastX_.value_or(0.0f), lastY_.value_or(0.0f));
    if (hit == -1) {
        attempt([this] { showHighlight(0, -1); });
        return;
    }
    clickFeature(hit - 1);
}

void FrmMain::clickFeature(int k) {
    const PanelFeature f = state_.content.features.at(static_cast<std::size_t>(k));
    attempt([&] { window_.control("lblTitle").setText(std::string(f.title)); });
    attempt([&] { fitCaption(window_.control("lblTitle"), titleFontSize_); });
    attempt([&] { window_.control("txtMessage").setText(std::string(f.explanation)); });
    detailTopic_ = f.helpTopic;
    attempt([&] { showHighlight(1, k); });
    attempt([this] { showDetailLink(); });
}

}  // namespace assistant
