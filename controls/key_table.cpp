#include "controls/key_table.h"

#include <array>

#include "controls/frame_viewer.h"
#include "controls/html_viewer.h"
#include "shared/viewer_config.h"

namespace quillery {

namespace {

constexpr KeyStroke Named(KeyName name, bool alt = false) { return KeyStroke{name, 0, false, alt, false}; }
constexpr KeyStroke Ctrl(char letter) { return KeyStroke{KeyName::Letter, letter, true, false, false}; }

struct KeyRow {
    KeyStroke stroke;
    KeyCommand command;
    bool menuOnly;  // a shortcut of the full menu alone, gone with the reduced menu
};

// Every key a viewer or the reading program takes.  Shift does not change
// what a key does; a key held with a modifier not listed is nobody's.
constexpr std::array kKeys = {
    KeyRow{Named(KeyName::Up), KeyCommand::LineUp, false},
    KeyRow{Named(KeyName::Down), KeyCommand::LineDown, false},
    KeyRow{Named(KeyName::PageUp), KeyCommand::PageUp, false},
    KeyRow{Named(KeyName::PageDown), KeyCommand::PageDown, false},
    KeyRow{Named(KeyName::Home), KeyCommand::Top, false},
    KeyRow{Named(KeyName::End), KeyCommand::Bottom, false},
    KeyRow{Named(KeyName::Left), KeyCommand::ScrollLeft, false},
    KeyRow{Named(KeyName::Right), KeyCommand::ScrollRight, false},
    KeyRow{Named(KeyName::Left, true), KeyCommand::Back, false},
    KeyRow{Named(KeyName::Right, true), KeyCommand::Forward, false},
    KeyRow{Ctrl('a'), KeyCommand::SelectAll, false},
    KeyRow{Ctrl('c'), KeyCommand::Copy, false},
    KeyRow{Ctrl('p'), KeyCommand::Print, false},
    KeyRow{Ctrl('b'), KeyCommand::Back, true},
    KeyRow{Ctrl('f'), KeyCommand::Forward, true},
    KeyRow{Ctrl('o'), KeyCommand::Open, true},
    KeyRow{Ctrl('h'), KeyCommand::Home, true},
    KeyRow{Ctrl('s'), KeyCommand::StopSound, true},
};

// What the book makes of a command it may forbid.
KeyCommand Permitted(KeyCommand command, const KeyPermissions& allowed) {
    switch (command) {
    case KeyCommand::Back: return allowed.back ? command : KeyCommand::NotMine;
    case KeyCommand::Forward: return allowed.forward ? command : KeyCommand::NotMine;
    case KeyCommand::Open: return allowed.open ? command : KeyCommand::NotMine;
    case KeyCommand::Home: return allowed.home ? command : KeyCommand::NotMine;
    case KeyCommand::SelectAll:
    case KeyCommand::Copy: return allowed.select ? command : KeyCommand::NotMine;
    case KeyCommand::Print:
        if (!allowed.printButton) return KeyCommand::NotMine;
        return allowed.print ? command : KeyCommand::PrintingDisabled;
    default: return command;
    }
}

bool SameKey(const KeyStroke& a, const KeyStroke& b) {
    return a.name == b.name && a.ctrl == b.ctrl && a.alt == b.alt && (a.name != KeyName::Letter || a.letter == b.letter);
}

}  // namespace

KeyPermissions KeyPermissionsOf(const ViewerConfig& config) {
    KeyPermissions allowed;
    allowed.select = config.select;
    allowed.print = config.printing;
    allowed.fullMenu = config.fullMenu;
    allowed.back = config.buttonShown[0];
    allowed.forward = config.buttonShown[1];
    allowed.open = config.buttonShown[2];
    allowed.home = config.buttonShown[3];
    allowed.printButton = config.buttonShown[5];
    return allowed;
}

KeyCommand LookUpKey(const KeyStroke& stroke, const KeyPermissions& allowed) {
    for (const KeyRow& row : kKeys) {
        if (!SameKey(row.stroke, stroke)) continue;
        if (row.menuOnly && !allowed.fullMenu) return KeyCommand::NotMine;
        return Permitted(row.command, allowed);
    }
    return KeyCommand::NotMine;
}

std::optional<KeyStroke> MenuShortcut(KeyCommand command) {
    for (const KeyRow& row : kKeys)
        if (row.command == command && row.stroke.ctrl) return row.stroke;
    return std::nullopt;
}

bool RunViewerKey(KeyCommand command, THTMLViewer& viewer) {
    switch (command) {
    case KeyCommand::LineUp: return viewer.Key(ViewerKey::LineUp), true;
    case KeyCommand::LineDown: return viewer.Key(ViewerKey::LineDown), true;
    case KeyCommand::PageUp: return viewer.Key(ViewerKey::PageUp), true;
    case KeyCommand::PageDown: return viewer.Key(ViewerKey::PageDown), true;
    case KeyCommand::Top: return viewer.Key(ViewerKey::Home), true;
    case KeyCommand::Bottom: return viewer.Key(ViewerKey::End), true;
    case KeyCommand::ScrollLeft: return viewer.Key(ViewerKey::Left), true;
    case KeyCommand::ScrollRight: return viewer.Key(ViewerKey::Right), true;
    case KeyCommand::Back: return viewer.GoBack(), true;
    case KeyCommand::Forward: return viewer.GoForward(), true;
    case KeyCommand::SelectAll: return viewer.SelectAllText(), true;
    case KeyCommand::Copy: return viewer.CopySelection(), true;
    default: return false;
    }
}

bool RunFrameKey(KeyCommand command, TFrameViewer& viewer) {
    switch (command) {
    case KeyCommand::Back: return viewer.HistoryBack(), true;
    case KeyCommand::Forward: return viewer.HistoryForward(), true;
    case KeyCommand::SelectAll: return viewer.SelectAllText(), true;
    case KeyCommand::Copy: return viewer.CopySelection(), true;
    default: return false;
    }
}

}  // namespace quillery
