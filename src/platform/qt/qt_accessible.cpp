#include "platform/qt/qt_accessible.h"

#include "platform/qt/qt_widgets.h"

#include <QAccessibleWidget>

namespace assistant::platform::qt {
namespace {

class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LabelWidget* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) static_cast<LabelWidget*>(widget())->activate();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        return action == pressAction() ? QStringList{QStringLiteral("Return"), QStringLiteral("Space")} : QStringList{};
    }
};

// Qt's accessibility cache owns what the factory makes.
QAccessibleInterface* accessibleControl(const QString&, QObject* object) {
    if (auto* label = dynamic_cast<LabelWidget*>(object); label && label->isLink()) return new LinkAccessible(label);
    if (auto* picture = dynamic_cast<PictureWidget*>(object)) return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto* client = dynamic_cast<ClientWidget*>(object))
        return new QAccessibleWidget(client, client->isAlert() ? QAccessible::AlertMessage : QAccessible::Window);
    return nullptr;
}

}  // namespace

void installAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace assistant::platform::qt
