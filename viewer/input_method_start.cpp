#include "viewer/input_method_start.h"

#include <future>
#include <mutex>
#include <system_error>
#include <utility>

// The linker routes every call of XOpenIM in leafview here, and XOpenIM
// itself is reached as __real_XOpenIM.
extern "C" XIM __real_XOpenIM(Display* display, XrmDatabase database, char* resourceName, char* resourceClass);
extern "C" XIM __wrap_XOpenIM(Display* display, XrmDatabase database, char* resourceName, char* resourceClass);

namespace quillery {

namespace {

// The input method being opened ahead of the toolkit's request, and the
// display it is for.  Taken by the first matching request.
struct EarlyInputMethod {
    std::mutex mutex;
    Display* display = nullptr;
    std::future<XIM> opened;
};

EarlyInputMethod& Early() {
    static EarlyInputMethod early;
    return early;
}

// The early input method when the request is the one it was opened for;
// an empty future otherwise.
std::future<XIM> TakeEarly(Display* display, XrmDatabase database, const char* resourceName,
                           const char* resourceClass) {
    EarlyInputMethod& early = Early();
    const std::lock_guard lock(early.mutex);
    const bool defaults = database == nullptr && resourceName == nullptr && resourceClass == nullptr;
    if (!defaults || display != early.display) return {};
    early.display = nullptr;
    return std::move(early.opened);
}

}  // namespace

void StartInputMethod(Display* display) {
    EarlyInputMethod& early = Early();
    const std::lock_guard lock(early.mutex);
    try {
        early.opened = std::async(std::launch::async,
                                  [display] { return __real_XOpenIM(display, nullptr, nullptr, nullptr); });
        early.display = display;
    } catch (const std::system_error&) {
        // No thread to spare: the toolkit opens it when it asks.
    }
}

}  // namespace quillery

extern "C" XIM __wrap_XOpenIM(Display* display, XrmDatabase database, char* resourceName, char* resourceClass) {
    std::future<XIM> early = quillery::TakeEarly(display, database, resourceName, resourceClass);
    if (early.valid()) return early.get();
    return __real_XOpenIM(display, database, resourceName, resourceClass);
}
