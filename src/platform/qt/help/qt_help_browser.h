// The page pane of the help window. It shows the pages of one help file and
// nothing from anywhere else: a link inside the file is followed here, a web
// link goes to the desktop's browser once it is clicked, any other is ignored.
#pragma once

#include "platform/qt/help/chm_archive.h"

#include <QTextBrowser>

namespace assistant::platform::qt {

class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(const ChmArchive& archive, QWidget* parent);

    // topic: a path inside the archive ("/page.htm", "#anchor" allowed); empty:
    // the start page.
    void showTopic(const QString& topic);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void follow(const QUrl& link);

    const ChmArchive& archive_;
};

}  // namespace assistant::platform::qt
