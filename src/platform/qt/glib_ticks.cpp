// Ticks on a source of glib's main loop, which Qt's glib event dispatcher
// iterates, in nested loops too. The loop calls the tick straight: no timer
// event, no delivery through the application object and its gesture filter,
// whose code and data a tick at rest would otherwise touch each time.
//
// glib has no slack for a timeout of milliseconds, as Qt's coarse timers have;
// at rest the poll is the only timer, so a tick is one wake-up either way. glib
// rounds the wait up to the next millisecond, so a tick never wakes the loop
// early to wait once more.
#include "platform/qt/tick_source.h"

#include <glib.h>

namespace assistant::platform::qt {
namespace {

// Due at its ready time, never else; -1 while stopped.
struct PeriodicSource {
    GSource base;
    gint64 periodUs;
    std::function<void()>* onTick;
};

gboolean dispatchTick(GSource* base, GSourceFunc, gpointer) {
    auto* source = reinterpret_cast<PeriodicSource*>(base);
    // The next period counts from this tick; the handler may stop it or start a fresh one.
    g_source_set_ready_time(base, g_source_get_time(base) + source->periodUs);
    (*source->onTick)();
    return G_SOURCE_CONTINUE;
}

// glib holds the source until its dispatch has returned: the handler outlives a
// tick that destroys its own timer.
void finalizeTick(GSource* base) { delete reinterpret_cast<PeriodicSource*>(base)->onTick; }

GSourceFuncs tickFuncs = {nullptr, nullptr, dispatchTick, finalizeTick, nullptr, nullptr};

struct DestroySource {
    void operator()(PeriodicSource* source) const {
        g_source_destroy(&source->base);
        g_source_unref(&source->base);
    }
};

class GlibTicks : public TickSource {
public:
    GlibTicks(int periodMs, std::function<void()> onTick)
        : source_(reinterpret_cast<PeriodicSource*>(g_source_new(&tickFuncs, sizeof(PeriodicSource)))) {
        source_->periodUs = gint64{periodMs} * 1000;
        source_->onTick = new std::function<void()>(std::move(onTick));
        // The thread's own context where Qt made one, else the default one.
        g_source_attach(&source_->base, g_main_context_get_thread_default());
    }

    void start() override { g_source_set_ready_time(&source_->base, g_get_monotonic_time() + source_->periodUs); }
    void stop() override { g_source_set_ready_time(&source_->base, -1); }
    bool active() const override { return g_source_get_ready_time(&source_->base) != -1; }

private:
    std::unique_ptr<PeriodicSource, DestroySource> source_;
};

}  // namespace

std::unique_ptr<TickSource> makeGlibTicks(int periodMs, std::function<void()> onTick) {
    return std::make_unique<GlibTicks>(periodMs, std::move(onTick));
}

}  // namespace assistant::platform::qt
