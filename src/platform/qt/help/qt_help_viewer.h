// The desktop build's own help viewer: a window per help file that shows its
// topics from the .chm, so that closing all help closes windows that are truly
// the program's. Needs the QApplication of the window platform.
#pragma once

#include "platform/help_viewer.h"
#include "platform/qt/qt_delete_later.h"

#include <QString>

#include <memory>
#include <vector>

namespace assistant::platform::qt {

class HelpWindow;

class QtHelpViewer : public HelpViewer {
public:
    QtHelpViewer();
    ~QtHelpViewer() override;

    // Shows the topic (or the file's start page) and brings the window to the
    // front; 0 when the file is no help file, else the window's id.
    std::intptr_t display(const std::string& target) override;
    void closeAll() override;

private:
    struct Open {
        QString path;
        std::unique_ptr<HelpWindow, DeleteLater> window;
    };
    std::vector<Open> open_;
};

}  // namespace assistant::platform::qt
