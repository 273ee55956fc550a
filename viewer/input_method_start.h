#pragma once
// Opening the input method (the compose table of the user's locale, or the
// connection to an input server) takes longer than the rest of the
// toolkit's set-up for the display together, and needs nothing but the
// connection.  StartInputMethod opens it on a thread of its own as soon as
// the display is connected.  The toolkit opens its input method with
// XOpenIM from inside its set-up; leafview is linked with
// -Wl,--wrap=XOpenIM, so that request comes here, waits for the thread and
// takes what it opened instead of opening a second one.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

namespace quillery {

// Starts opening `display`'s default input method (no resource database,
// names or class: what the toolkit asks for).  Without a thread to spare
// nothing starts and the toolkit opens it itself.  The display must have
// been opened after XInitThreads.
void StartInputMethod(Display* display);

}  // namespace quillery
