#pragma once
// How the engine shows an error it handles itself (a section that cannot be
// laid out): a message box with an error icon and an OK button.  The viewer
// installs the toolkit's box; without one, the message goes to stderr.
#include <functional>
#include <iostream>
#include <string>

namespace quillery::platform {

using EngineAlert = std::function<void(const std::string& message)>;

namespace detail {
inline EngineAlert& EngineAlertSlot() {
    static EngineAlert alert;
    return alert;
}
}  // namespace detail

inline void SetEngineAlert(EngineAlert alert) { detail::EngineAlertSlot() = std::move(alert); }

inline void ShowEngineError(const std::string& message) {
    if (detail::EngineAlertSlot()) {
        detail::EngineAlertSlot()(message);
    } else {
        std::cerr << message << '\n';
    }
}

}  // namespace quillery::platform
