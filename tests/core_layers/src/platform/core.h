// The platform reaching into the core.
#include "base/attempt.h"
