// One help file on screen: its pages, pictures and style sheets come from the
// archive; links inside it stay in the window, others go to the desktop.
#pragma once

#include "platform/qt/chm_archive.h"

#include <QTextBrowser>

namespace assistant::platform::qt {

class HelpWindow : public QTextBrowser {
public:
    explicit HelpWindow(ChmArchive archive);

    // topic: a path inside the archive ("/page.htm", "#anchor" allowed); empty:
    // the start page.
    void showTopic(const QString& topic);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void follow(const QUrl& link);

    ChmArchive archive_;
};

}  // namespace assistant::platform::qt
