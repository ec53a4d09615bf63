/*
 * Presents the help page to screen readers as a document with readable text and with its links as
 * children. The links are found by walking the document at the first question, registered with
 * Qt's cache and kept by id until the page changes or the interface goes. Each link remembers its
 * start and end offsets in the document and works out its name, place and focus from them when
 * asked. Offsets in the text interface are positions in the same document, so a cursor can be set
 * from them directly.
 */
#include "platform/qt/help/page_accessible.h"

#include "platform/qt/help/accessible_part.h"
#include "platform/qt/help/qt_help_browser.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <utility>
#include <vector>

namespace assistant::platform::qt {
namespace {

// A link of the page: its text as its name, pressed as a click on it opens it.
class LinkAccessible : public PartAccessible {
public:
    LinkAccessible(HelpBrowser* browser, int start, int end, QString href, QAccessibleInterface* parent)
        : PartAccessible(parent), browser_(browser), start_(start), end_(end), href_(std::move(href)) {}

    // Says only that the browser still exists. The offsets fit the page they were taken from,
    // which is why forgetLinks() drops the links when the source changes.
    bool isValid() const override { return browser_ != nullptr; }
    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        // A link may run over a line break in the text; simplified() turns each stretch of white
        // space into one blank.
        if (kind == QAccessible::Name) return range().selectedText().simplified();
        if (kind == QAccessible::Value) return href_;
        return {};
    }
    QRect rect() const override {
        if (!isValid()) return {};
        QTextCursor from = range();
        // Setting a position without KeepAnchor drops the selection, leaving a bare caret at one
        // end of the link.
        from.setPosition(start_);
        QTextCursor to = range();
        to.setPosition(end_);
        // The box around the carets at both ends, so a link wrapped onto a second line is given
        // the height of both. cursorRect() counts from the viewport, hence the mapping to the
        // screen.
        const QRect area = browser_->cursorRect(from).united(browser_->cursorRect(to));
        return QRect(browser_->viewport()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) return state;
        const QTextCursor cursor = browser_->textCursor();
        state.focusable = true;
        state.linked = true;
        // Tab moves from link to link in the page, selecting the one it reaches.
        state.focused = browser_->hasFocus() && cursor.selectionStart() == start_ && cursor.selectionEnd() == end_;
        return state;
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        return action == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList{};
    }

protected:
    void press() override { browser_->openLink(QUrl(href_)); }

private:
    // Anchor at start_, caret at end_: the same selection that state() compares the browser's
    // cursor with.
    QTextCursor range() const {
        QTextCursor cursor(browser_->document());
        cursor.setPosition(start_);
        cursor.setPosition(end_, QTextCursor::KeepAnchor);
        return cursor;
    }

    QPointer<HelpBrowser> browser_;
    int start_, end_;
    QString href_;
};

// The page: its text for reading, its links as links inside it.
class PageAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PageAccessible(HelpBrowser* browser) : QAccessibleWidget(browser, QAccessible::Document) {
        // A new page has other links.
        QObject::connect(browser, &QTextBrowser::sourceChanged, browser, [this] { forgetLinks(); });
    }
    // The links point to this object as their parent, so they must not stay in the cache after it.
    ~PageAccessible() override { forgetLinks(); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Without this the base class would not offer the text functions below to anyone who asks
        // for them.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            // A page without a title falls back to the name that the widget itself gives.
            const QString title = browser()->documentTitle();
            return title.isEmpty() ? QAccessibleWidget::text(kind) : title;
        }
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return static_cast<int>(links().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessible::Id>& ids = links();
        return index >= 0 && index < static_cast<int>(ids.size()) ? QAccessible::accessibleInterface(ids[static_cast<std::size_t>(index)]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessible::Id>& ids = links();
        // Looks each id up in the cache, which gives the same pointer for an id as child() handed
        // out.
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (QAccessible::accessibleInterface(ids[i]) == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Where the boxes of two links overlap, the earlier one in the page wins.
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y)) return child(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->state().focused) return child(i);
        return nullptr;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        // While a link has the focus, the link says so, not the page.
        if (focusChild()) state.focused = false;
        return state;
    }

    // Text: the page as plain text, offsets as the document's positions.
    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = browser()->textCursor();
        *start = *end = 0;
        // A text browser has at most one selection, so index 0 is the sole valid one; for others
        // both offsets stay 0.
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return browser()->textCursor().hasSelection() ? 1 : 0; }
    // Replaces the present selection, as there is no room for a second.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        QTextCursor cursor = browser()->textCursor();
        cursor.clearSelection();
        browser()->setTextCursor(cursor);
    }
    void setSelection(int, int start, int end) override {
        QTextCursor cursor(browser()->document());
        // The anchor goes to start and the caret to end, so end may also lie before start.
        // Clamping keeps both inside the document, where a cursor would refuse a position beyond
        // its end.
        cursor.setPosition(clamped(start));
        cursor.setPosition(clamped(end), QTextCursor::KeepAnchor);
        browser()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return browser()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor cursor(browser()->document());
        cursor.setPosition(clamped(position));
        browser()->setTextCursor(cursor);
    }
    // The end is exclusive: text(0, 5) gives the characters 0 to 4.
    QString text(int start, int end) const override { return plainText().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(plainText().size()); }
    QRect characterRect(int offset) const override {
        QTextCursor cursor(browser()->document());
        cursor.setPosition(clamped(offset));
        const QRect area = browser()->cursorRect(cursor);
        return QRect(browser()->viewport()->mapToGlobal(area.topLeft()), area.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        // Screen to viewport first, then the text position nearest to that point.
        return browser()->cursorForPosition(browser()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int) override {
        QTextCursor cursor(browser()->document());
        cursor.setPosition(clamped(start));
        // Moves the caret as well as the view, so a selection is given up; the end of the range
        // plays no part.
        browser()->setTextCursor(cursor);
        browser()->ensureCursorVisible();
    }
    // Reports an empty run without attributes, so no formatting is told.
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    HelpBrowser* browser() const { return static_cast<HelpBrowser*>(object()); }
    QString plainText() const { return browser()->document()->toPlainText(); }
    // The upper bound is the place behind the last character: for the text "abc" positions 0 to 3
    // are allowed. The plain text is built anew for each call.
    int clamped(int position) const { return std::clamp(position, 0, characterCount()); }

    // The page's links in their order, made at the first question after the page changed.
    const std::vector<QAccessible::Id>& links() const {
        if (linksMade_) return links_;
        // Set before the walk, so a page without links is not walked again at each question.
        linksMade_ = true;
        int start = -1, end = -1;
        QString href;
        // Ends the link being gathered, if there is one, and registers it. With start back at -1,
        // a second call in a row does nothing.
        const auto close = [&] {
            if (start >= 0 && !href.isEmpty())
                links_.push_back(QAccessible::registerAccessibleInterface(
                    new LinkAccessible(browser(), start, end, href, const_cast<PageAccessible*>(this))));
            start = -1;
            href.clear();
        };
        // A fragment is a stretch of text in one format, so a link with a bold word in it comes in
        // several. They are joined: fragments at 10 to 14 and 14 to 17 with the same target become
        // one link from 10 to 17.
        for (QTextBlock block = browser()->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // An anchor that is merely a named place has no target and is treated as plain
                // text.
                const QString fragmentHref = fragment.charFormat().isAnchor() ? fragment.charFormat().anchorHref() : QString();
                // Another target ends the link, and so does a gap. The break between two blocks
                // takes up one position, so a link that goes on in the next paragraph becomes a
                // second link.
                if (fragmentHref != href || (start >= 0 && fragment.position() != end)) close();
                if (fragmentHref.isEmpty()) continue;
                if (start < 0) {
                    start = fragment.position();
                    href = fragmentHref;
                }
                end = fragment.position() + fragment.length();
            }
        // A link that reaches the end of the page has no fragment after it to close it.
        close();
        return links_;
    }
    void forgetLinks() {
        // Deleting through the cache also frees the link objects; clearing the ids alone would
        // leave them registered. The next question then walks the new page.
        for (const QAccessible::Id id : links_) QAccessible::deleteAccessibleInterface(id);
        links_.clear();
        linksMade_ = false;
    }

    mutable std::vector<QAccessible::Id> links_;
    mutable bool linksMade_ = false;
};

}  // namespace

// Handed on through the accessibility factory to Qt, which then owns the object.
QAccessibleInterface* makePageAccessible(HelpBrowser* browser) { return new PageAccessible(browser); }

}  // namespace assistant::platform::qt
