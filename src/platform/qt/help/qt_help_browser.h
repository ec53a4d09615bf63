// The page pane of the help window. It shows the pages of one help file and
// nothing from anywhere else: a link inside the file is followed here, a web
// link goes to the desktop's browser once it is clicked, any other is ignored.
#pragma once

#include "platform/help_texts.h"
#include "platform/qt/help/chm_archive.h"

#include <QTextBrowser>

namespace assistant::platform::qt {

class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(const ChmArchive& archive, const HelpTexts& texts, QWidget* parent);

    // topic: a path inside the archive ("/page.htm", "#anchor" allowed); empty:
    // the start page.
    void showTopic(const QString& topic);
    // A link of the page, as a click on it opens it: relative to the page shown.
    void openLink(const QUrl& link);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    const ChmArchive& archive_;
    const HelpTexts& texts_;
};

}  // namespace assistant::platform::qt
