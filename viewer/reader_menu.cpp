/*
 * Builds the right-button menu as a flat FLTK item array. Each Add appends a UTF-8 label, the
 * command it runs, and an item carrying its shortcut and flags, all at the same index. After the
 * last Add, an empty item closes the array and the labels are attached. Popup turns the chosen
 * item back into its command by its index.
 */
#include "viewer/reader_menu.h"

#include <FL/Fl.H>

#include "controls/key_table.h"
#include "platform/core/text_encoding.h"
#include "platform/fltk/literal_label.h"

namespace quillery {

namespace {

// Menu text keys in the order of kMenuNames.
enum MenuText : std::size_t { kBack, kForward, kOpen, kHome, kSearch, kPrint, kSelect, kCopy, kStop, kAbout, kExit };

// The key the table gives the command, as the menu shows it.
int ShortcutOf(ReaderCommand command) {
    // The shortcut is traced from command to key command to the key table's menu stroke. It is 0
    // when the command has no key command or the key has no menu stroke.
    const std::optional<KeyCommand> key = KeyCommandOf(command);
    const std::optional<KeyStroke> stroke = key ? MenuShortcut(*key) : std::nullopt;
    return stroke ? FL_CTRL + stroke->letter : 0;
}

std::string MenuLabel(const std::string& latin1) {
    // The text is cut to kMaxCaptionLength Latin-1 characters before conversion, since UTF-8 may
    // take more bytes per character.
    return platform::LiteralShortcutLabel(platform::Latin1ToUtf8(latin1.substr(0, kMaxCaptionLength)));
}

}  // namespace

ReaderMenu::ReaderMenu(const ViewerConfig& config) {
    labels_.reserve(kMenuNames.size());
    if (!config.fullMenu) {
        Add("About", ReaderCommand::About, true, false);
    } else {
        const auto& text = config.menuText;
        const auto& shown = config.buttonShown;
        // The `shown` indices follow the tool bar's button order (Back, Forward, Open, Home,
        // Search, Print, Exit), so Exit takes shown[6].
        Add(text[kBack], ReaderCommand::Back, shown[0], false);
        Add(text[kForward], ReaderCommand::Forward, shown[1], false);
        Add(text[kOpen], ReaderCommand::Open, shown[2], false);
        Add(text[kHome], ReaderCommand::Home, shown[3], false);
        Add(text[kSearch], ReaderCommand::Search, shown[4], false);
        Add(text[kPrint], ReaderCommand::Print, shown[5], true);
        // Select All and Copy follow the book's select setting; Stop Sound and About are enabled
        // in every full menu.
        Add(text[kSelect], ReaderCommand::SelectAll, config.select, false);
        Add(text[kCopy], ReaderCommand::Copy, config.select, true);
        Add(text[kStop], ReaderCommand::StopSound, true, true);
        Add(text[kAbout], ReaderCommand::About, true, false);
        Add(text[kExit], ReaderCommand::Exit, shown[6], false);
    }
    // The empty item ends FLTK's menu array, so items_ holds one entry more than commands_.
    items_.push_back(Fl_Menu_Item{});
    // The labels no longer move: point the items at them.
    for (std::size_t i = 0; i < labels_.size(); ++i) items_[i].label(labels_[i].c_str());
}

void ReaderMenu::Add(const std::string& latin1Text, ReaderCommand command, bool enabled,
                     bool dividerAfter) {
    labels_.push_back(MenuLabel(latin1Text));
    commands_.push_back(command);
    Fl_Menu_Item item{};
    item.shortcut(ShortcutOf(command));
    int flags = enabled ? 0 : FL_MENU_INACTIVE;
    if (dividerAfter) flags |= FL_MENU_DIVIDER;
    item.flags = flags;
    items_.push_back(item);
}

std::optional<ReaderCommand> ReaderMenu::CommandOf(const Fl_Menu_Item* item) const {
    // The pointer must fall among the first commands_.size() items, which excludes the closing
    // item. A dismissed menu gives null, and an item at items_.data() + 2 gives commands_[2].
    if (item == nullptr || item < items_.data() || item >= items_.data() + commands_.size()) return std::nullopt;
    return commands_[static_cast<std::size_t>(item - items_.data())];
}

std::optional<ReaderCommand> ReaderMenu::Popup() const {
    // FLTK's popup is called on the first item and walks the whole array from there, placing the
    // menu at the last event's position.
    return CommandOf(items_.data()->popup(Fl::event_x(), Fl::event_y()));
}

}  // namespace quillery
