/*
 * Maps a toolkit-neutral key stroke to a command through one ordered table, filters the command by
 * the book's permissions, and carries it out on a page or frame viewer. A caller builds
 * KeyPermissions once from the viewer configuration, passes each stroke with it to LookUpKey, and
 * hands the result to RunViewerKey or RunFrameKey; commands neither of them runs, such as Open or
 * Print, stay with the caller. MenuShortcut reads the same table the other way, giving only
 * strokes from Menu or Both rows.
 */
#include "controls/key_table.h"

#include <array>

#include "controls/frame_viewer.h"
#include "controls/html_viewer.h"
#include "shared/viewer_config.h"

namespace quillery {

namespace {

// A named key with no Ctrl; `alt` marks the Alt+Left and Alt+Right history keys.
constexpr KeyStroke Named(KeyName name, bool alt = false) { return KeyStroke{name, 0, false, alt, false}; }
// `letter` must be lower case, as KeyStroke::letter holds it, or SameKey never matches the row.
constexpr KeyStroke Ctrl(char letter) { return KeyStroke{KeyName::Letter, letter, true, false, false}; }

// Where a key comes from: the viewer's own keys follow only the book's
// copy and print permissions; the menu's shortcuts go with the full menu
// and with their item (a hidden button disables its item); Ctrl+A and
// Ctrl+C are both.
enum class From : std::uint8_t { Viewer, Menu, Both };

// The first row whose stroke matches wins, so a stroke listed twice would only ever reach its
// first row.
struct KeyRow {
    KeyStroke stroke;
    KeyCommand command;
    From from;
};

// Every key a viewer or the reading program takes.  Shift does not change
// what a key does; a key held with a modifier not listed is nobody's.
constexpr std::array kKeys = {
    KeyRow{Named(KeyName::Up), KeyCommand::LineUp, From::Viewer},
    KeyRow{Named(KeyName::Down), KeyCommand::LineDown, From::Viewer},
    KeyRow{Named(KeyName::PageUp), KeyCommand::PageUp, From::Viewer},
    KeyRow{Named(KeyName::PageDown), KeyCommand::PageDown, From::Viewer},
    KeyRow{Named(KeyName::Home), KeyCommand::Top, From::Viewer},
    KeyRow{Named(KeyName::End), KeyCommand::Bottom, From::Viewer},
    KeyRow{Named(KeyName::Left), KeyCommand::ScrollLeft, From::Viewer},
    KeyRow{Named(KeyName::Right), KeyCommand::ScrollRight, From::Viewer},
    KeyRow{Named(KeyName::Left, true), KeyCommand::Back, From::Viewer},
    KeyRow{Named(KeyName::Right, true), KeyCommand::Forward, From::Viewer},
    KeyRow{Ctrl('a'), KeyCommand::SelectAll, From::Both},
    KeyRow{Ctrl('c'), KeyCommand::Copy, From::Both},
    KeyRow{Ctrl('p'), KeyCommand::Print, From::Viewer},
    KeyRow{Ctrl('b'), KeyCommand::Back, From::Menu},
    KeyRow{Ctrl('f'), KeyCommand::Forward, From::Menu},
    KeyRow{Ctrl('o'), KeyCommand::Open, From::Menu},
    KeyRow{Ctrl('h'), KeyCommand::Home, From::Menu},
    KeyRow{Ctrl('s'), KeyCommand::StopSound, From::Menu},
};

// Whether the menu item of `command` is enabled.
bool MenuItemEnabled(KeyCommand command, const KeyPermissions& allowed) {
    switch (command) {
    case KeyCommand::Back: return allowed.back;
    case KeyCommand::Forward: return allowed.forward;
    case KeyCommand::Open: return allowed.open;
    case KeyCommand::Home: return allowed.home;
    default: return true;
    }
}

// What the book makes of a key's command.
KeyCommand Permitted(const KeyRow& row, const KeyPermissions& allowed) {
    // A menu key is dropped when the menu is reduced or its item's button is hidden: Ctrl+B with
    // back false gives NotMine, while Alt+Left, a Viewer row, still gives Back.
    if (row.from == From::Menu && !(allowed.fullMenu && MenuItemEnabled(row.command, allowed)))
        return KeyCommand::NotMine;
    // Copying is refused silently, but a forbidden print becomes PrintingDisabled so the caller
    // can tell the reader.
    switch (row.command) {
    case KeyCommand::SelectAll:
    case KeyCommand::Copy: return allowed.select ? row.command : KeyCommand::NotMine;
    case KeyCommand::Print: return allowed.print ? row.command : KeyCommand::PrintingDisabled;
    default: return row.command;
    }
}

// Shift is not compared, so Shift+Up matches Up; the letter counts only for Letter keys.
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
    return allowed;
}

// A stroke in no row, including one with an extra modifier such as Ctrl+Up, is NotMine.
KeyCommand LookUpKey(const KeyStroke& stroke, const KeyPermissions& allowed) {
    for (const KeyRow& row : kKeys) {
        if (SameKey(row.stroke, stroke)) return Permitted(row, allowed);
    }
    return KeyCommand::NotMine;
}

std::optional<KeyStroke> MenuShortcut(KeyCommand command) {
    // Back and Forward have Viewer rows first, so skipping Viewer rows makes them answer Ctrl+B
    // and Ctrl+F; Print has only a Viewer row and gets no shortcut.
    for (const KeyRow& row : kKeys)
        if (row.command == command && row.from != From::Viewer) return row.stroke;
    return std::nullopt;
}

// Each case calls the viewer and then returns true through the comma; Print, PrintingDisabled and
// the menu commands fall to default.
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

// The scroll commands return false here, as the menu ones do.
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
