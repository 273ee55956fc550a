#pragma once
// A repeating timer as the engine sees it: an interval, on or off, and one
// action run on the thread that owns the windows.  A document gets its
// timers from its host: a window's host makes timers of the event loop
// (platform/fltk/timer_fltk.h); this plain kind runs only when its owner
// (a test, a headless run) calls Fire().
#include <functional>
#include <memory>

namespace quillery::platform {

class Timer {
public:
    using Action = std::function<void()>;

    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    virtual ~Timer() = default;

    void SetAction(Action action) { action_ = std::move(action); }
    void SetInterval(int milliseconds) { interval_ = milliseconds; Restart(); }
    int Interval() const { return interval_; }
    void SetEnabled(bool enabled) {
        if (enabled == enabled_) return;
        enabled_ = enabled;
        Restart();
    }
    bool Enabled() const { return enabled_; }

    // Runs the action now, as an expiry does, when the timer is enabled.
    void Fire() {
        if (enabled_ && action_) action_();
    }

protected:
    // Tells the event loop about a changed interval or state.
    virtual void Restart() {}

private:
    Action action_;
    int interval_ = 1000;
    bool enabled_ = false;
};

}  // namespace quillery::platform
