// Reaches up: the windows must not know the start-up.
#include "startup/shutdown.h"
