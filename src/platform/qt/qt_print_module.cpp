// The print dialog in a module of its own, opened only when a topic is printed:
// the resident instance that never prints never loads Qt's printing library.
#include "platform/qt/qt_module.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>

#include <type_traits>

extern "C" __attribute__((visibility("default"))) void assistantAskToPrint(QTextEdit* page) {
    QPrinter printer;
    QPrintDialog dialog(&printer, page->window());
    dialog.setWindowTitle(QStringLiteral("Print Topic"));
    if (dialog.exec() == QDialog::Accepted) page->print(&printer);
}

static_assert(std::is_same_v<decltype(&assistantAskToPrint), assistant::platform::qt::AskToPrint>);
