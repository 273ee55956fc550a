#pragma once
// Leafview needs its display for its whole run.  When the toolkit cannot open
// it, or the display goes away (the X server ends, the user logs out), the
// toolkit ends the process without unwinding anything; these paths remove the
// extracted book first, so it does not stay behind in the temporary folder.

namespace quillery {

// Routes the toolkit's fatal errors and the lost-connection handler through
// the book's removal, then opens the display.  Ends the process with status 1
// and a message on stderr when the display cannot be opened, so call it
// before anything is extracted.
void OpenDisplayGuarded();

// Opens the display for a command-line run that measures text there
// (--print); false, with nothing ended, when there is none to open.
bool TryOpenDisplay();

}  // namespace quillery
