#pragma once
// A repeating timer as the engine sees it: an interval, on or off, and one
// action run on the thread that owns the windows.  The program installs a
// maker for timers of its event loop; while none is installed, timers are
// made that only run when their owner (a test) calls Fire().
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

using TimerMaker = std::function<std::unique_ptr<Timer>()>;

namespace detail {
inline TimerMaker& TimerMakerSlot() {
    static TimerMaker maker;
    return maker;
}
}  // namespace detail

// A new, disabled timer of the installed kind.
inline std::unique_ptr<Timer> MakeTimer() {
    if (detail::TimerMakerSlot()) return detail::TimerMakerSlot()();
    return std::make_unique<Timer>();
}

// Installs the maker the program's event loop provides (empty: none).
inline void SetTimerMaker(TimerMaker maker) { detail::TimerMakerSlot() = std::move(maker); }

}  // namespace quillery::platform
