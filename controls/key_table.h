#pragma once
// Which key does what in a page's viewer, in one table.  A viewer widget, a
// frame viewer and Leafview's window all ask it, so a key does the same
// whichever of them gets it first, and the book's permissions (copying,
// printing, the buttons and the menu it keeps) are applied here, once.  No
// toolkit: a key comes as plain values, the toolkit side translates its own.
#include <cstdint>
#include <optional>

namespace quillery {

class THTMLViewer;
class TFrameViewer;
struct ViewerConfig;

enum class KeyName : std::uint8_t { Other, Letter, Up, Down, PageUp, PageDown, Home, End, Left, Right };

struct KeyStroke {
    KeyName name = KeyName::Other;
    char letter = 0;  // KeyName::Letter: the key's lower-case letter
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool operator==(const KeyStroke&) const = default;
};

enum class KeyCommand : std::uint8_t {
    NotMine,  // no key of the viewer's (or one the book forbids): the toolkit passes it on
    // The viewer's own scrolling.
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    Top,
    Bottom,
    ScrollLeft,
    ScrollRight,
    // Through the history, the selection and the printer.
    Back,
    Forward,
    SelectAll,
    Copy,
    Print,
    PrintingDisabled,  // Print in a book that forbids printing: say so, print nothing
    // The reading program's menu.
    Open,
    Home,
    StopSound,
};

// What the reader may do from the keyboard.  Everything is allowed for a
// viewer that shows no book; a book's LEAFSET.CFG narrows it
// (KeyPermissionsOf).
struct KeyPermissions {
    bool select = true;       // Security/Select: selecting all and copying
    bool print = true;        // Security/Printing
    bool fullMenu = true;     // Menu/Visible: the reduced menu has no shortcuts
    bool back = true;         // Buttons/Back, Forward, Open, Home: a hidden button
    bool forward = true;      // disables its menu item and the item's shortcut
    bool open = true;
    bool home = true;
    bool operator==(const KeyPermissions&) const = default;
};

KeyPermissions KeyPermissionsOf(const ViewerConfig& config);

// The command `stroke` stands for under `allowed`; KeyCommand::NotMine when it
// is none of the viewer's keys or the book forbids what it would do.
KeyCommand LookUpKey(const KeyStroke& stroke, const KeyPermissions& allowed);

// The key a menu shows beside `command` (the full menu's shortcuts; the
// viewer's own keys, Alt+Left or Ctrl+P, are not the menu's).
std::optional<KeyStroke> MenuShortcut(KeyCommand command);

// Carries out a command that a viewer does by itself (scrolling, its own
// history, select all, copy); false for the rest.
bool RunViewerKey(KeyCommand command, THTMLViewer& viewer);
// The same for a frame viewer: its history across the frames, select all
// and copy in the active viewer (copy may raise EBufferTooSmall).
bool RunFrameKey(KeyCommand command, TFrameViewer& viewer);

}  // namespace quillery
