// On top of everything.
#include "platform/qt/qt_module.h"
#include "startup/shutdown.h"
