#include "platform/fltk/timer_fltk.h"

#include <FL/Fl.H>

namespace quillery::platform {
namespace {

class FltkTimer : public Timer {
public:
    ~FltkTimer() override { Fl::remove_timeout(&FltkTimer::Expired, this); }

protected:
    void Restart() override {
        Fl::remove_timeout(&FltkTimer::Expired, this);
        if (Enabled()) Fl::add_timeout(Interval() / 1000.0, &FltkTimer::Expired, this);
    }

private:
    static void Expired(void* data) {
        auto* timer = static_cast<FltkTimer*>(data);
        // Scheduled again before the action runs, so that an action that
        // changes the interval or disables the timer has the last word.
        Fl::repeat_timeout(timer->Interval() / 1000.0, &FltkTimer::Expired, timer);
        timer->Fire();
    }
};

}  // namespace

std::unique_ptr<Timer> MakeFltkTimer() { return std::make_unique<FltkTimer>(); }

}  // namespace quillery::platform
