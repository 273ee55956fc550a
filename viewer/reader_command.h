#pragma once
// The reader's commands as the tool bar and the pop-up menu name them.
#include <cstddef>

namespace quillery {

enum class ReaderCommand { Back, Forward, Open, Home, Search, Print, Exit, SelectAll, Copy, StopSound, About };

// The tool bar's buttons, in order, run these.
inline constexpr ReaderCommand kButtonCommands[] = {ReaderCommand::Back,   ReaderCommand::Forward, ReaderCommand::Open,
                                                     ReaderCommand::Home,   ReaderCommand::Search,  ReaderCommand::Print,
                                                     ReaderCommand::Exit};
inline constexpr std::size_t kButtonCount = 7;

}  // namespace quillery
