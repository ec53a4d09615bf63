// Downward and the interfaces only: as it should be.
#include "base/attempt.h"
#include "platform/window.h"
#include "windows/frm_main.h"
