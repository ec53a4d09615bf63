// Qt lays out a new text document in the application's font, whichever widget
// it is for; a text box or a focusable label makes one, empty, before it knows
// its own font, and so loads the application's face even where it never draws
// it. Made while the widget's own font stands in for the application's, it
// loads only the face it draws. No widget is told of the change, so none lays
// its text out again, and the application's font is back when this goes.
#pragma once

#include <QFont>
#include <QGuiApplication>

namespace assistant::platform::qt {

class ApplicationFontFor {
public:
    explicit ApplicationFontFor(const QFont& font) : application_(QGuiApplication::font()) {
        QGuiApplication::setFont(font);
    }
    ~ApplicationFontFor() { QGuiApplication::setFont(application_); }
    ApplicationFontFor(const ApplicationFontFor&) = delete;
    ApplicationFontFor& operator=(const ApplicationFontFor&) = delete;

private:
    const QFont application_;
};

}  // namespace assistant::platform::qt
