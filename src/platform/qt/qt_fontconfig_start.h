// fontconfig's start (its configuration and every font cache read, some 10 ms)
// is the longest step of a cold start, and Qt leaves it to the first widget
// that needs a font. Begun on a thread of its own before the QApplication is
// made, it runs while Qt loads its plugins and connects to the display.
#pragma once

#include <thread>

namespace assistant::platform::qt {

class FontconfigStart {
public:
    FontconfigStart();
    // Waits: the configuration must be complete before anything reads it.
    ~FontconfigStart();
    FontconfigStart(const FontconfigStart&) = delete;
    FontconfigStart& operator=(const FontconfigStart&) = delete;

    void wait();

private:
    std::thread thread_;
};

}  // namespace assistant::platform::qt
