#include "platform/qt/qt_native_window.h"

#include "platform/colour_pairs.h"

#include "platform/qt/qt_units.h"
#include "platform/qt/qt_widgets.h"
#include "platform/qt/qt_window_platform.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <optional>

namespace assistant::platform::qt {

QtNativeWindow::QtNativeWindow(QtWindowPlatform& platform, Window& window)
    : window_(window), client_(std::make_unique<ClientWidget>().release()) {
    // The client widget owns the router.
    router_ = std::make_unique<InputRouter>(window, client_.get()).release();
    client_->setRouter(router_);
    router_->watchKeys(client_.get(), nullptr);

    const WindowDesign& design = window.design();
    client_->setObjectName(toQString(design.name));
    client_->setFixedSize(twipsToPixels(static_cast<float>(design.clientWidth)),
                          twipsToPixels(static_cast<float>(design.clientHeight)));
    const ColourPair colours = windowColours(design);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, toQColor(*colours.back));
    palette.setColor(QPalette::WindowText, toQColor(*colours.text));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    client_->setAlert(!design.alertTitle.empty());
    if (design.hasIcon) client_->setWindowIcon(platform.icon());
    placeAsDesigned();
    titleChanged();

    for (const Control* control : window.creationOrder()) {
        const std::string& container = control->design().containerName;
        const Control* holder = container.empty() ? nullptr : window.findControl(container);
        const QtControl* parent = holder ? adapterOf(*holder) : nullptr;
        controls_.push_back(makeQtControl(*control, parent ? parent->widget() : client_.get(), *router_, platform));
        controls_.back()->applyAll();
    }
    showAccessibleTexts();
}

namespace {

// Qt tells screen readers of every name and description set, changed or not.
void mirrorAccessibleTexts(QWidget* widget, const QString& name, const std::optional<QString>& description) {
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
    if (description && widget->accessibleDescription() != *description) widget->setAccessibleDescription(*description);
}

}  // namespace

// A caption may name another control (the label beside a check box), so all follow.
void QtNativeWindow::showAccessibleTexts() {
    mirrorAccessibleTexts(client_.get(), toQString(window_.accessibleName()), std::nullopt);
    for (const auto& adapter : controls_)
        mirrorAccessibleTexts(adapter->widget(), toQString(adapter->control().accessibleName()),
                                toQString(adapter->control().accessibleDescription()));
}

QtNativeWindow::~QtNativeWindow() {
    router_->detach();
    client_->hide();
}

void QtNativeWindow::placeAsDesigned() {
    const WindowDesign& design = window_.design();
    if (!design.centred)
        client_->placeClientAt(
            QPoint(twipsToPixels(static_cast<float>(design.left)), twipsToPixels(static_cast<float>(design.top))));
}

// The widgets stay, hidden, for the next load; input reaches the window only while it is loaded.
void QtNativeWindow::unloaded() {
    client_->hide();
    client_->setWindowState(Qt::WindowNoState);
    placeAsDesigned();
}

QWidget* QtNativeWindow::topLevel() const { return client_.get(); }

QtControl* QtNativeWindow::adapterOf(const Control& control) const {
    for (const auto& adapter : controls_)
        if (&adapter->control() == &control) return adapter.get();
    return nullptr;
}

void QtNativeWindow::titleChanged() {
    client_->setWindowTitle(toQString(window_.title()));
    mirrorAccessibleTexts(client_.get(), toQString(window_.accessibleName()), std::nullopt);
}

void QtNativeWindow::visibilityChanged() { client_->setVisible(window_.isVisible()); }

void QtNativeWindow::announceAlert(bool refill) {
    QAccessibleEvent alert(client_.get(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    // Qt's AT-SPI bridge drops the Alert event; readers there present an alert
    // as it starts showing, which Qt tells of a window coming up by itself. A
    // refill is told the same way, or it would go unheard.
    if (!refill) return;
    QAccessibleEvent showing(client_.get(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&showing);
}

void QtNativeWindow::controlChanged(const Control& control, Property property) {
    if (QtControl* adapter = adapterOf(control)) adapter->apply(property);
    if (property == Property::Text || property == Property::ToolTip) showAccessibleTexts();
}

void QtNativeWindow::centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QSize frame = client_->frameGeometry().size();
    client_->move(available.x() + (available.width() - frame.width()) / 2,
                  available.y() + (available.height() - frame.height()) / 2);
}

void QtNativeWindow::bringToFront() {
    // Wayland lets no client raise its own window, and without an activation token
    // asking for the focus is refused; a window mapped anew is one that the
    // compositor puts in front, where it lets new windows come to the front at all.
    // A window just shown is not on screen yet, and one that has the focus is in front.
    const QWindow* handle = client_->windowHandle();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && handle && handle->isExposed() &&
        !client_->isActiveWindow()) {
        client_->hide();
        client_->show();
    }
    client_->raise();
    client_->activateWindow();
}

void QtNativeWindow::focus(const Control& control) {
    if (const QtControl* adapter = adapterOf(control)) adapter->widget()->setFocus(Qt::TabFocusReason);
}

}  // namespace assistant::platform::qt
