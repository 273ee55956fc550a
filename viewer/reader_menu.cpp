#include "viewer/reader_menu.h"

#include <FL/Fl.H>

#include "platform/core/text_encoding.h"
#include "platform/fltk/literal_label.h"

namespace quillery {

namespace {

// Menu text keys in the order of kMenuNames.
enum MenuText : std::size_t { kBack, kForward, kOpen, kHome, kSearch, kPrint, kSelect, kCopy, kStop, kAbout, kExit };

std::string MenuLabel(const std::string& latin1) {
    return platform::LiteralShortcutLabel(platform::Latin1ToUtf8(latin1.substr(0, kMaxCaptionLength)));
}

}  // namespace

ReaderMenu::ReaderMenu(const ViewerConfig& config) {
    labels_.reserve(kMenuNames.size());
    if (!config.fullMenu) {
        Add("About", ReaderCommand::About, 0, true, false);
    } else {
        const auto& text = config.menuText;
        const auto& shown = config.buttonShown;
        Add(text[kBack], ReaderCommand::Back, FL_CTRL + 'b', shown[0], false);
        Add(text[kForward], ReaderCommand::Forward, FL_CTRL + 'f', shown[1], false);
        Add(text[kOpen], ReaderCommand::Open, FL_CTRL + 'o', shown[2], false);
        Add(text[kHome], ReaderCommand::Home, FL_CTRL + 'h', shown[3], false);
        Add(text[kSearch], ReaderCommand::Search, 0, shown[4], false);
        Add(text[kPrint], ReaderCommand::Print, 0, shown[5], true);
        Add(text[kSelect], ReaderCommand::SelectAll, FL_CTRL + 'a', config.select, false);
        Add(text[kCopy], ReaderCommand::Copy, FL_CTRL + 'c', config.select, true);
        Add(text[kStop], ReaderCommand::StopSound, FL_CTRL + 's', true, true);
        Add(text[kAbout], ReaderCommand::About, 0, true, false);
        Add(text[kExit], ReaderCommand::Exit, 0, shown[6], false);
    }
    items_.push_back(Fl_Menu_Item{});
    // The labels no longer move: point the items at them.
    for (std::size_t i = 0; i < labels_.size(); ++i) items_[i].label(labels_[i].c_str());
}

void ReaderMenu::Add(const std::string& latin1Text, ReaderCommand command, int shortcut, bool enabled,
                     bool dividerAfter) {
    labels_.push_back(MenuLabel(latin1Text));
    commands_.push_back(command);
    Fl_Menu_Item item{};
    item.shortcut(shortcut);
    int flags = enabled ? 0 : FL_MENU_INACTIVE;
    if (dividerAfter) flags |= FL_MENU_DIVIDER;
    item.flags = flags;
    items_.push_back(item);
}

std::optional<ReaderCommand> ReaderMenu::CommandOf(const Fl_Menu_Item* item) const {
    if (item == nullptr || item < items_.data() || item >= items_.data() + commands_.size()) return std::nullopt;
    return commands_[static_cast<std::size_t>(item - items_.data())];
}

std::optional<ReaderCommand> ReaderMenu::Popup() const {
    return CommandOf(items_.data()->popup(Fl::event_x(), Fl::event_y()));
}

std::optional<ReaderCommand> ReaderMenu::Shortcut() const {
    const Fl_Menu_Item* item = items_.data()->test_shortcut();
    if (item == nullptr || !item->active()) return std::nullopt;
    return CommandOf(item);
}

}  // namespace quillery
