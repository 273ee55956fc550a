#pragma once
// The reader's commands as the tool bar and the pop-up menu name them.
#include <cstddef>
#include <optional>

#include "controls/key_table.h"

namespace quillery {

enum class ReaderCommand { Back, Forward, Open, Home, Search, Print, Exit, SelectAll, Copy, StopSound, About };

// The tool bar's buttons, in order, run these.
inline constexpr ReaderCommand kButtonCommands[] = {ReaderCommand::Back,   ReaderCommand::Forward, ReaderCommand::Open,
                                                     ReaderCommand::Home,   ReaderCommand::Search,  ReaderCommand::Print,
                                                     ReaderCommand::Exit};
inline constexpr std::size_t kButtonCount = 7;

// The key table's commands that are the reader's: the keys the window runs
// and the shortcuts the menu shows (Print comes before PrintingDisabled, so
// the menu shows Print's).
struct KeyReaderCommand {
    KeyCommand key;
    ReaderCommand reader;
};
inline constexpr KeyReaderCommand kKeyReaderCommands[] = {
    {KeyCommand::Back, ReaderCommand::Back},
    {KeyCommand::Forward, ReaderCommand::Forward},
    {KeyCommand::Open, ReaderCommand::Open},
    {KeyCommand::Home, ReaderCommand::Home},
    {KeyCommand::Print, ReaderCommand::Print},
    {KeyCommand::PrintingDisabled, ReaderCommand::Print},
    {KeyCommand::SelectAll, ReaderCommand::SelectAll},
    {KeyCommand::Copy, ReaderCommand::Copy},
    {KeyCommand::StopSound, ReaderCommand::StopSound},
};

// The reader's command a key stands for; none for the keys only a viewer
// with the focus has (scrolling).
inline std::optional<ReaderCommand> ReaderCommandOf(KeyCommand key) {
    for (const auto& each : kKeyReaderCommands)
        if (each.key == key) return each.reader;
    return std::nullopt;
}

// The key command behind a reader's command, when it has one.
inline std::optional<KeyCommand> KeyCommandOf(ReaderCommand reader) {
    for (const auto& each : kKeyReaderCommands)
        if (each.reader == reader) return each.key;
    return std::nullopt;
}

}  // namespace quillery
