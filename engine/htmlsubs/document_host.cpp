/*
 * Default host services: a plain platform timer, and each error written as one line to standard
 * error.
 */
#include "engine/htmlsubs/document_host.h"

#include <iostream>

namespace quillery {

std::unique_ptr<platform::Timer> DocumentHost::MakeTimer() { return std::make_unique<platform::Timer>(); }

void DocumentHost::ShowError(const std::string& message) { std::cerr << message << '\n'; }

}  // namespace quillery
