// Waiting for something a test, the bench or a tool cannot be told of: a file
// written, a socket that accepts, a line in a log.
#pragma once

#include <chrono>
#include <functional>

namespace assistant::testkit {

// Looks every `step` until `condition` holds; false once `timeout` passed without it.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10),
               std::chrono::milliseconds step = std::chrono::milliseconds(10));

}  // namespace assistant::testkit
