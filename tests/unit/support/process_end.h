// The fake services end the process by throwing ProcessEnded: what a test sees
// of it.
#pragma once

#include "platform/system_services.h"

#include <optional>

namespace assistant::testing {

// The exit code when the action ended the process, nothing while it lives on.
template <typename Action>
std::optional<int> ends(Action&& action) {
    try {
        action();
    } catch (const platform::ProcessEnded& ended) {
        return ended.code;
    }
    return std::nullopt;
}

}  // namespace assistant::testing
