// The front panel's features by keyboard and for screen readers: with the
// picture focused, the arrows, Home and End go from feature to feature in the
// content file's order, each pointed at as the pointer would (hover frame and
// tooltip), and Enter or Space clicks it; each feature is also a part of the
// picture that a screen reader can press.
#include "windows/frm_main.h"

#include "base/attempt.h"
#include "windows/resident_windows.h"

#include <algorithm>
#include <memory>

namespace assistant {
namespace {

bool canBeHit(const FeatureEdges& f) { return f.left < f.right && f.top < f.bottom; }

// The feature's rectangle as a control's twips hold it; one beyond them is cut to them.
platform::RectTwips areaOf(const FeatureEdges& f) {
    static constexpr std::int64_t kLimit = 1 << 24;
    const auto cut = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -kLimit, kLimit)); };
    return {cut(f.left), cut(f.top), cut(std::int64_t{f.right} - f.left), cut(std::int64_t{f.bottom} - f.top)};
}

// The features the keyboard reaches, as the picture's parts: each made when a
// screen reader asks for it, so that a panel of thousands of features costs
// nothing at its load.
class FeatureParts final : public platform::ControlParts {
public:
    FeatureParts(const FeatureTable& features, std::vector<int> reachable)
        : features_(features), reachable_(std::move(reachable)) {}
    std::size_t size() const override { return reachable_.size(); }
    platform::ControlPart operator[](std::size_t i) const override {
        const PanelFeature f = features_.at(static_cast<std::size_t>(reachable_.at(i)));
        // The explanation's closing line end says nothing to a screen reader.
        std::string_view text = f.explanation;
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
        return {f.title, text, areaOf(f)};
    }

private:
    const FeatureTable& features_;
    std::vector<int> reachable_;
};

}  // namespace

// A feature that no point lies in can never be hit, so the keyboard skips it too.
std::vector<int> FrmMain::reachableFeatures() const {
    std::vector<int> reachable;
    for (std::size_t i = 0; i < state_.content.features.size(); ++i)
        if (canBeHit(state_.content.features.edges(i))) reachable.push_back(static_cast<int>(i));
    return reachable;
}

void FrmMain::showFeatureParts() {
    window_.control("Picture1").setParts(std::make_shared<const FeatureParts>(state_.content.features, reachableFeatures()));
}

void FrmMain::pointAtFeature(int k) {
    keyFeature_ = k;
    const PanelFeature f = state_.content.features.at(static_cast<std::size_t>(k));
    attempt([&] {
        window_.control("Picture1").setToolTip(std::string(f.title), areaOf(f));
    });
    attempt([&] { showHighlight(0, k); });
}

bool FrmMain::onPictureKey(platform::Key key) {
    using platform::Key;
    const std::vector<int> features = reachableFeatures();
    if (features.empty()) return false;
    const auto at = std::find(features.begin(), features.end(), keyFeature_);
    const bool none = at == features.end();
    switch (key) {
        case Key::Right:
        case Key::Down:
            pointAtFeature(none ? features.front() : at + 1 == features.end() ? *at : *(at + 1));
            return true;
        case Key::Left:
        case Key::Up:
            pointAtFeature(none ? features.back() : at == features.begin() ? *at : *(at - 1));
            return true;
        case Key::Home: pointAtFeature(features.front()); return true;
        case Key::End: pointAtFeature(features.back()); return true;
        case Key::Enter:
        case Key::Space:
            if (none) return false;
            clickFeature(keyFeature_);
            return true;
        default: return false;
    }
}

}  // namespace assistant
