/*
 * Gives Qt the accessible objects for the tab bars and pages of the help window and leaves other
 * widgets to the factories that Qt asks besides. Once installed, helpAccessible is asked with an
 * object and picks the interface by its type. A tab bar makes its tabs when they are first asked
 * for, registers them with Qt's cache and keeps just their ids. A tab stores no text or state but
 * reads both from the bar, by its index, at each question.
 */
#include "platform/qt/help/help_accessible.h"

#include "platform/qt/help/accessible_part.h"
#include "platform/qt/help/page_accessible.h"
#include "platform/qt/help/qt_help_browser.h"
#include "platform/qt/help/qt_help_window.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QWidget>

#include <vector>

namespace assistant::platform::qt {
namespace {

// Stands for a position in the bar, not for a certain tab: when tabs move, it describes whichever
// tab is now at index_.
class TabAccessible : public PartAccessible {
public:
    TabAccessible(QTabBar* bar, int index, QAccessibleInterface* parent)
        : PartAccessible(parent), bar_(bar), index_(index) {}

    // False once the bar is destroyed, which clears the QPointer, or once the bar has too few tabs
    // for this index.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        if (kind == QAccessible::Name) return withoutMnemonic(bar_->tabText(index_));
        if (kind == QAccessible::Accelerator) {
            const qsizetype at = bar_->tabText(index_).indexOf(u'&');
            // "&Index" gives "Alt+I". An ampersand at the very end has no letter after it and
            // gives no key.
            if (at >= 0 && at + 1 < bar_->tabText(index_).size()) return QStringLiteral("Alt+") + bar_->tabText(index_).at(at + 1);
        }
        return {};
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect tab = bar_->tabRect(index_);
        return QRect(bar_->mapToGlobal(tab.topLeft()), tab.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) return state;
        const bool current = bar_->currentIndex() == index_;
        state.focusable = true;
        state.selectable = true;
        state.selected = current;
        state.focused = current && bar_->hasFocus();
        state.invisible = !bar_->isTabVisible(index_);
        state.disabled = !bar_->isTabEnabled(index_);
        return state;
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    // Reached through doAction, which checks isValid() first, so bar_ is not null here.
    void press() override { bar_->setCurrentIndex(index_); }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    // The tabs hold a plain pointer to this object as their parent, so they must go with it. Id 0
    // marks a tab that was not asked for.
    ~TabBarAccessible() override {
        for (const QAccessible::Id id : tabs_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= bar()->count()) return nullptr;
        // Slots are filled in any order: asking for tab 3 first makes four slots, three of them
        // still 0.
        if (tabs_.size() <= static_cast<std::size_t>(index)) tabs_.resize(static_cast<std::size_t>(index) + 1, 0);
        QAccessible::Id& id = tabs_[static_cast<std::size_t>(index)];
        // The cache owns what is registered with it.
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new TabAccessible(bar(), index, const_cast<TabBarAccessible*>(this)));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Goes through child(), which makes the tabs it passes if need be; the cache gives the
        // same pointer for an id each time, so comparing pointers is enough.
        for (int index = 0; index < childCount(); ++index)
            if (this->child(index) == child) return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = bar()->mapFromGlobal(QPoint(x, y));
        const int index = bar()->tabAt(at);
        return index >= 0 ? child(index) : nullptr;
    }
    // With no current tab the index is -1, for which child() returns null.
    QAccessibleInterface* focusChild() const override { return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr; }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(object()); }
    mutable std::vector<QAccessible::Id> tabs_;
};

QAccessibleInterface* helpAccessible(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Null tells Qt that this factory has no answer, so that it looks elsewhere for an interface.
    if (!widget || !dynamic_cast<HelpWindow*>(widget->window())) return nullptr;
    if (auto* bar = qobject_cast<QTabBar*>(widget)) return new TabBarAccessible(bar);
    if (auto* browser = dynamic_cast<HelpBrowser*>(widget)) return makePageAccessible(browser);
    return nullptr;
}

}  // namespace

QString withoutMnemonic(const QString& label) {
    // The bracketed form is matched whole, so no empty "()" stays behind. The lookahead leaves an
    // ampersand at the end of the label alone.
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&(?=.)"));
    return QString(label).remove(mnemonic);
}

void installHelpAccessibles() {
    // The initialiser of a static runs once, so a repeated call does not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(helpAccessible);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace assistant::platform::qt
