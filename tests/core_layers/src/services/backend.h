// Reaches into a backend: the core knows only the platform's interfaces.
#include "platform/qt/qt_module.h"
