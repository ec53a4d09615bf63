// The Qt module's entry points, found by name once the module is opened, so
// that a program that only hands its command over never loads Qt. Each returns
// an object that the caller owns, or null when it cannot be made.
#pragma once

#include "platform/help_viewer.h"
#include "platform/window_platform.h"

#include <cstddef>

class QTextEdit;

namespace assistant::platform::qt {

inline constexpr const char* kModuleFileName = "libassistant-qt.so";
inline constexpr const char* kCreateWindowPlatform = "assistantCreateQtWindowPlatform";
inline constexpr const char* kCreateHelpViewer = "assistantCreateQtHelpViewer";

// Beside the module: the print dialog, opened on the first print.
inline constexpr const char* kPrintModuleFileName = "libassistant-qt-print.so";
inline constexpr const char* kAskToPrint = "assistantAskToPrint";

// On failure: null, with why in `reason` (a line of text, cut to fit `reasonSize`).
using CreateWindowPlatform = WindowPlatform* (*)(WindowTrace* trace, char* reason, std::size_t reasonSize);
// Only once the window platform exists: the viewer uses its QApplication.
using CreateHelpViewer = HelpViewer* (*)();
// Asks for a printer and prints the page on it.
using AskToPrint = void (*)(QTextEdit* page);

}  // namespace assistant::platform::qt
