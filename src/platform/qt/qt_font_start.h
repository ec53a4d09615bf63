// The two longest steps of a cold start are the fonts': fontconfig's start (its
// configuration and every font cache read, some 10 ms) and Qt's font database
// filled from it (some 2.5 ms), both left by Qt to the first widget that needs
// a font. Each runs on a thread of its own instead: fontconfig's while Qt loads
// its plugins and connects to the display, the database while the first window
// is built. Qt's font database takes a lock of its own for each use, so the
// window waits only where it needs a font before the database is full.
#pragma once

#include <thread>

namespace assistant::platform::qt {

class FontStart {
public:
    // Begins fontconfig's start.
    FontStart();
    // Waits for the step under way.
    ~FontStart();
    FontStart(const FontStart&) = delete;
    FontStart& operator=(const FontStart&) = delete;

    // Until it returns, fontconfig's configuration is not to be changed.
    void awaitFontconfig();
    // Begins filling Qt's font database, once the QGuiApplication is made and
    // fontconfig's configuration is complete.
    void fillFontDatabase();

private:
    void await();

    std::thread step_;
};

}  // namespace assistant::platform::qt
