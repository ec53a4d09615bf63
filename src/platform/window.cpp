#include "platform/window.h"

#include "platform/window_platform.h"
#include "platform/window_trace.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace assistant::platform {
namespace {

bool kindHasFont(ControlKind kind) {
    return kind != ControlKind::Shape && kind != ControlKind::PictureBox;
}

}  // namespace

Control::Control(Window& owner, const ControlDesign& design)
    : owner_(owner),
      design_(design),
      text_(design.text),
      visible_(design.visible),
      left_(static_cast<float>(design.rect.left)),
      top_(static_cast<float>(design.rect.top)),
      width_(static_cast<float>(design.rect.width)),
      height_(static_cast<float>(design.rect.height)) {
    if (design.font)
        font_ = design.font;
    else if (kindHasFont(design.kind))
        font_ = owner.design().font;
}

void Control::changed(Property property) { owner_.controlChanged(*this, property); }

void Control::resetToDesign() {
    Control designed(owner_, design_);
    const auto reset = [this](auto& field, auto& value, Property property) {
        if (field == value) return;
        field = std::move(value);
        changed(property);
    };
    reset(font_, designed.font_, Property::Font);
    reset(autoSize_, designed.autoSize_, Property::AutoSize);
    reset(text_, designed.text_, Property::Text);
    if (left_ != designed.left_ || top_ != designed.top_ || width_ != designed.width_ || height_ != designed.height_) {
        left_ = designed.left_;
        top_ = designed.top_;
        width_ = designed.width_;
        height_ = designed.height_;
        changed(Property::Bounds);
    }
    reset(checked_, designed.checked_, Property::Checked);
    if (toolTip_ != designed.toolTip_ || toolTipArea_ != designed.toolTipArea_) {
        toolTip_ = std::move(designed.toolTip_);
        toolTipArea_ = designed.toolTipArea_;
        changed(Property::ToolTip);
    }
    reset(items_, designed.items_, Property::Items);
    reset(parts_, designed.parts_, Property::Parts);
    reset(visible_, designed.visible_, Property::Visible);
    selected_ = -1;
}

void Control::fitToText() {
    if (!font_) return;
    const SizeTwips size = owner_.platform().measureText(*font_, text_);
    width_ = size.width;
    height_ = size.height;
    changed(Property::Bounds);
}

void Control::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    if (autoSize_) fitToText();
    changed(Property::Text);
}

void Control::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed(Property::Visible);
}

const FontSpec& Control::font() const {
    if (!font_) throw PlatformError("control " + name() + " has no font");
    return *font_;
}

void Control::setFont(const FontSpec& font) {
    if (!font_) throw PlatformError("control " + name() + " has no font");
    if (!(font.size > 0) || font.size > 2160.0f) throw PlatformError("font size out of range");
    font_ = font;
    if (autoSize_) fitToText();
    changed(Property::Font);
}

void Control::setFontSize(float points) {
    FontSpec font = this->font();
    font.size = points;
    setFont(font);
}

void Control::setWidth(float twips) {
    if (twips < 0) throw PlatformError("negative width");
    width_ = twips;
    changed(Property::Bounds);
}

void Control::move(float left, float top, float width, float height) {
    if (width < 0 || height < 0) throw PlatformError("negative size");
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    changed(Property::Bounds);
}

void Control::setAutoSize(bool on) {
    autoSize_ = on;
    changed(Property::AutoSize);
    if (on) fitToText();
}

void Control::setChecked(int value) {
    if (value == checked_) return;
    checked_ = value;
    changed(Property::Checked);
}

void Control::setToolTip(const std::string& text, std::optional<RectTwips> area) {
    if (text == toolTip_ && area == toolTipArea_) return;
    toolTip_ = text;
    toolTipArea_ = area;
    changed(Property::ToolTip);
}

void Control::setParts(std::vector<ControlPart> parts) {
    if (parts == parts_) return;
    parts_ = std::move(parts);
    changed(Property::Parts);
}

void Control::addItem(const std::string& item) {
    items_.push_back(item);
    changed(Property::Items);
}

void Control::select(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size())) throw PlatformError("no such list item");
    selected_ = index;
}

std::string Control::selectedText() const {
    if (selected_ < 0) throw PlatformError("no list item selected");
    return items_[static_cast<std::size_t>(selected_)];
}

Window::Window(WindowPlatform& platform, WindowDesign design)
    : platform_(platform), design_(std::move(design)), title_(design_.caption), font_(design_.font) {}

Window::~Window() = default;

void Window::onLoad(std::function<void()> handler) { loadHandler_ = std::move(handler); }
void Window::onUnload(std::function<void()> handler) { unloadHandler_ = std::move(handler); }

void Window::on(EventKind kind, const std::string& control, Handler handler, int index) {
    bindings_.push_back({kind, control, index, std::move(handler)});
}

void Window::onKey(const std::string& control, KeyHandler handler) {
    keyBindings_.push_back({control, std::move(handler)});
}

void Window::onPartPress(const std::string& control, PartHandler handler) {
    partBindings_.push_back({control, std::move(handler)});
}

void Window::load() {
    if (loaded_) return;
    loaded_ = true;
    visible_ = false;
    centreOnShow_ = design_.centred;
    font_ = design_.font;
    if (title_ != design_.caption) {
        title_ = design_.caption;
        if (native_) native_->titleChanged();
    }
    if (controls_.empty())
        for (const ControlDesign& design : design_.controls)
            controls_.push_back(std::make_unique<Control>(*this, design));
    else
        for (const auto& control : controls_) control->resetToDesign();
    // Nothing of a window that is never shown is ever on screen: it has no native side.
    if (!design_.neverShown && !native_) native_ = platform_.createNative(*this);
    trace("loaded");
    if (loadHandler_) loadHandler_();
}

void Window::unload() {
    if (!loaded_ || unloading_) return;
    unloading_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{unloading_};
    if (unloadHandler_) unloadHandler_();
    if (!loaded_) return;
    visible_ = false;
    loaded_ = false;
    if (native_) native_->unloaded();
    trace("unloaded");
}

void Window::show() {
    load();
    if (design_.neverShown) return;
    // Showing a window that is on screen already brings it up, as a user expects
    // of the pop-up's "Assistant" button when the front panel lies behind.
    if (visible_) {
        if (native_) native_->bringToFront();
        return;
    }
    visible_ = true;
    if (native_) {
        if (centreOnShow_) native_->centre();
        native_->visibilityChanged();
        // An alert on screen is announced, as a screen reader expects of a pop-up.
        if (!design_.alertTitle.empty()) native_->announceAlert(false);
        if (const std::vector<Control*> stops = tabStops(); !stops.empty()) native_->focus(*stops.front());
    }
    centreOnShow_ = false;
    trace("shown");
}

void Window::hide() {
    if (!isVisible()) return;
    visible_ = false;
    if (native_) native_->visibilityChanged();
    trace("hidden");
}

void Window::bringToFront() {
    if (!loaded_) throw PlatformError("window " + name() + " is not loaded");
    if (native_) native_->bringToFront();
}

void Window::setTitle(const std::string& title) {
    if (!loaded_) throw PlatformError("window " + name() + " is not loaded");
    if (title == title_) return;
    title_ = title;
    if (native_) native_->titleChanged();
}

Control* Window::findControl(const std::string& name, int index) {
    return const_cast<Control*>(std::as_const(*this).findControl(name, index));
}

const std::vector<std::unique_ptr<Control>>& Window::controls() const {
    static const std::vector<std::unique_ptr<Control>> none;
    return loaded_ ? controls_ : none;
}

const Control* Window::findControl(const std::string& name, int index) const {
    for (const auto& control : controls())
        if (control->name() == name && control->index() == index) return control.get();
    return nullptr;
}

Control& Window::control(const std::string& name, int index) {
    if (Control* found = findControl(name, index)) return *found;
    throw PlatformError("no control " + name + (index >= 0 ? "(" + std::to_string(index) + ")" : "") +
                        " on " + this->name());
}

void Window::dispatch(const Event& event) {
    if (!loaded_) return;
    for (const Binding& binding : bindings_) {
        if (binding.kind != event.kind || binding.control != event.control || binding.index != event.index)
            continue;
        binding.handler(event);
        return;
    }
}

bool Window::controlKey(const Control& control, Key key) {
    for (const auto& binding : keyBindings_)
        if (binding.control == control.name()) return binding.handler(key);
    return false;
}

void Window::pressPart(const Control& control, int part) {
    for (const auto& binding : partBindings_)
        if (binding.control == control.name()) return binding.handler(part);
}

std::vector<Control*> Window::tabStops() const {
    std::vector<Control*> stops;
    for (const auto& control : controls()) {
        const ControlDesign& design = control->design();
        const bool plainLabel = design.kind == ControlKind::Label && !design.link;
        if (design.tabIndex >= 0 && !plainLabel && design.kind != ControlKind::Shape && control->visible())
            stops.push_back(control.get());
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Control* a, const Control* b) { return a->design().tabIndex < b->design().tabIndex; });
    return stops;
}

void Window::focus(const Control& control) {
    if (!loaded_) throw PlatformError("window " + name() + " is not loaded");
    if (native_) native_->focus(control);
}

std::vector<const Control*> Window::creationOrder() const {
    std::vector<const Control*> order;
    for (const auto& control : controls_) order.push_back(control.get());
    const auto rank = [](const Control* control) {
        const ControlDesign& design = control->design();
        return std::pair(!design.containerName.empty(), design.tabIndex < 0 ? INT_MAX : design.tabIndex);
    };
    std::stable_sort(order.begin(), order.end(), [&](const Control* a, const Control* b) { return rank(a) < rank(b); });
    return order;
}

void Window::controlChanged(const Control& control, Property property) {
    if (native_) native_->controlChanged(control, property);
    // A new title on screen is a new condition: readers hear of it as of the first.
    if (native_ && property == Property::Text && isVisible() && !design_.alertTitle.empty() &&
        control.name() == design_.alertTitle && control.index() < 0)
        native_->announceAlert(true);
    if (property == Property::Text && isVisible() &&
        (control.name() == "lblTitle" || control.name() == "txtMessage"))
        trace("changed");
}

void Window::trace(const char* event) {
    WindowTrace* sink = platform_.trace();
    if (!sink) return;
    const std::string_view kind = event;
    if (kind != "shown" && kind != "changed") {
        sink->windowEvent(name(), traceSlot_, event, nullptr, nullptr);
        return;
    }
    const Control* title = findControl("lblTitle");
    const Control* text = findControl("txtMessage");
    const std::string none;
    sink->windowEvent(name(), traceSlot_, event, title ? &title->text() : &title_, text ? &text->text() : &none);
}

std::string Window::accessibleName() const {
    if (const Control* label = design_.alertTitle.empty() ? nullptr : findControl(design_.alertTitle))
        return label->text();
    return title_;
}

std::string Control::accessibleName() const {
    // A text box's text is what it holds, not what it is.
    if (!text_.empty() && design_.kind != ControlKind::TextBox) return text_;
    if (!design_.labelledBy.empty())
        if (const Control* label = owner_.findControl(design_.labelledBy); label && !label->text().empty()) {
            std::string name = label->text();
            if (name.back() == ':') name.pop_back();
            return name;
        }
    return design_.accessibleName;
}

std::string Control::accessibleDescription() const { return toolTip_.empty() ? design_.description : toolTip_; }

}  // namespace assistant::platform
