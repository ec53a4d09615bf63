// The system's failure rule: a step that fails is skipped and the operation goes
// on with its next step. Written once here instead of a try/catch on every line.
// The end of the process (ProcessEnded in tests) is no failure and passes through.
#pragma once

#include <exception>
#include <utility>

namespace assistant {

template <typename Step>
bool attempt(Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace assistant
