/*
 * Supplies the accessibility interfaces of the program's own controls. Qt calls the installed
 * factory with an object; if that object is an AccessibleSource it makes its own interface, and
 * otherwise, or for a label that is no link, the null answer leaves the object to Qt's other
 * factories. The picture's interface makes a child for each part on demand and holds the children
 * by id. A press from a screen reader arrives in doAction and ends in the widget's activate or
 * pressPart.
 */
#include "platform/qt/qt_accessible.h"

#include "platform/qt/qt_widgets.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace assistant::platform::qt {
namespace {

const QStringList& pressOnly() {
    static const QStringList actions{QAccessibleActionInterface::pressAction()};
    return actions;
}

class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LabelWidget* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    // Press takes the place of the actions that QAccessibleWidget would offer by itself, such as
    // setting the focus.
    QStringList actionNames() const override { return pressOnly(); }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::pressAction()) static_cast<LabelWidget*>(widget())->activate();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        return action == QAccessibleActionInterface::pressAction()
                   ? QStringList{QStringLiteral("Return"), QStringLiteral("Space")}
                   : QStringList{};
    }
};

// One feature of the picture: a button named by its title, its text as the
// description, placed where it lies on the picture.
class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PartAccessible(PictureWidget* picture, int index) : picture_(picture), index_(index) {}

    // A screen reader may hold on to a part for longer than it exists. The QPointer turns null
    // when the picture is destroyed, and the index is compared with the present number of parts,
    // so the methods that read a part ask this first.
    bool isValid() const override { return picture_ && index_ < picture_->partCount(); }
    // A part has no QObject through which Qt could find it, so PictureAccessible registers it and
    // keeps its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return picture_ ? picture_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(picture_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        if (kind == QAccessible::Name) return picture_->part(index_).name;
        if (kind == QAccessible::Description) return picture_->part(index_).description;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // The area is in the picture's coordinates, while screen readers work in those of the
        // screen: with the picture's corner at (300, 200), a part at (10, 20) is reported at (310,
        // 220), its size unchanged.
        const QRect area = picture_->part(index_).area;
        return QRect(picture_->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invalid = !isValid();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // Qt asks for the action interface by this call; without the answer the press would not be
        // offered.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return pressOnly(); }
    void doAction(const QString& action) override {
        if (action == pressAction() && isValid()) picture_->pressPart(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<PictureWidget> picture_;
    int index_;
};

// The picture, with a child for each of its parts.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureWidget* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}
    ~PictureAccessible() override {
        // The parts belong to no QObject whose end would remove them, so they leave Qt's cache
        // here, which also deletes them.
        for (const QAccessible::Id id : parts_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return picture()->partCount(); }
    // Fills the list up to the index asked for, so that an id's position is its part's number:
    // asking for part 2 first makes 0, 1 and 2.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Made once per part and kept, so that a screen reader meets the same object again.
        while (static_cast<int>(parts_.size()) <= index)
            parts_.push_back(QAccessible::registerAccessibleInterface(
                new PartAccessible(picture(), static_cast<int>(parts_.size()))));
        return QAccessible::accessibleInterface(parts_[static_cast<std::size_t>(index)]);
    }
    // Looks only among the parts made so far, since a part that child() has not yet made cannot be
    // asked about.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < parts_.size(); ++i)
            if (QAccessible::accessibleInterface(parts_[i]) == child) return static_cast<int>(i);
        return -1;
    }
    // Takes screen coordinates, as rect() gives them. Where areas overlap, the part with the
    // lowest index wins.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* part = child(i); part && part->rect().contains(x, y)) return part;
        return nullptr;
    }

private:
    PictureWidget* picture() const { return static_cast<PictureWidget*>(widget()); }
    // Mutable because child() is const in Qt's interface and yet adds to the list.
    mutable std::vector<QAccessible::Id> parts_;
};

QAccessibleInterface* accessibleControl(const QString&, QObject* object) {
    // The cast goes from QObject across to AccessibleSource, so it needs the run-time check; a
    // null object gives null as well.
    auto* source = dynamic_cast<AccessibleSource*>(object);
    return source ? source->makeAccessible() : nullptr;
}

}  // namespace

QAccessibleInterface* ClientWidget::makeAccessible() {
    // The role is chosen when the interface is made and stays with it, so isAlert() has to be
    // settled by then.
    return new QAccessibleWidget(this, isAlert() ? QAccessible::AlertMessage : QAccessible::Window);
}

QAccessibleInterface* LabelWidget::makeAccessible() { return link_ ? new LinkAccessible(this) : nullptr; }

QAccessibleInterface* PictureWidget::makeAccessible() { return new PictureAccessible(this); }

void installAccessibleControls() {
    // The static's initializer runs once per process, so a repeated call does not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace assistant::platform::qt
