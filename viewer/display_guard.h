#pragma once
// Leafview needs its display for its whole run.  When the toolkit cannot open
// it, or the display goes away (the X server ends, the user logs out), the
// toolkit ends the process without unwinding anything; these paths remove the
// extracted book first, so it does not stay behind in the temporary folder.
#include <thread>

namespace quillery {

// Opens the connection to the display, routes the toolkit's fatal errors and
// the lost-connection handler through the book's removal, and sets the
// toolkit up for the display on a thread of its own: loading the input
// method's tables takes longer than extracting a book, and neither needs the
// other.  Ends the process with status 1 and a message on stderr when there
// is no display, so make it before anything is extracted.  Nothing may use
// the toolkit until Wait has returned.
class DisplayStart {
public:
    DisplayStart();
    ~DisplayStart();  // waits
    DisplayStart(const DisplayStart&) = delete;
    DisplayStart& operator=(const DisplayStart&) = delete;

    // Waits until the toolkit is set up.
    void Wait();

private:
    std::thread setUp_;
};

// Opens the display for a command-line run that measures text there
// (--print); false, with nothing ended, when there is none to open.
bool TryOpenDisplay();

}  // namespace quillery
