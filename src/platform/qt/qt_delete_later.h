// Ownership of a Qt object that may go from inside one of its own event
// handlers: the event loop deletes it once that handler has returned.
#pragma once

#include <QObject>

namespace assistant::platform::qt {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

}  // namespace assistant::platform::qt
