#pragma once
// The pop-up menu on the right mouse button: the full menu with the book's
// texts, or only "About" when LEAFSET.CFG's Menu/Visible is "0".  An item
// whose tool bar button is hidden is disabled; Select All and Copy are
// enabled only when the book allows copying.  The shortcuts it shows are
// the key table's (controls/key_table.h), which also decides what they do.
#include <FL/Fl_Menu_Item.H>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shared/viewer_config.h"
#include "viewer/reader_command.h"

namespace quillery {

class ReaderMenu {
public:
    explicit ReaderMenu(const ViewerConfig& config);
    ReaderMenu(const ReaderMenu&) = delete;
    ReaderMenu& operator=(const ReaderMenu&) = delete;

    // Opens the menu at the pointer of the last event; the command chosen,
    // if any.
    std::optional<ReaderCommand> Popup() const;

private:
    void Add(const std::string& latin1Text, ReaderCommand command, bool enabled, bool dividerAfter);
    std::optional<ReaderCommand> CommandOf(const Fl_Menu_Item* item) const;

    std::vector<std::string> labels_;  // UTF-8, shown literally; the items point into them
    std::vector<ReaderCommand> commands_;
    std::vector<Fl_Menu_Item> items_;
};

}  // namespace quillery
