/*
 * Writes and reads settings values so that a blank at either end, or a matching quote pair around
 * them, survives the readers' trimming; QuotedWhereNeeded's output read back through
 * WithoutSurroundingQuotes gives the value again.
 */
#include "shared/stored_value.h"

namespace quillery {

namespace {

bool IsTrimmed(char c) { return c == ' ' || c == '\t'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }

}  // namespace

std::string_view WithoutSurroundingQuotes(std::string_view value) {
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string QuotedWhereNeeded(std::string_view value) {
    const bool cut = !value.empty() && (IsTrimmed(value.front()) || IsTrimmed(value.back()));
    // Example: 'x' loses two characters when unquoted, so it is written as "'x'" and reading takes
    // only the outer double quotes off.
    if (!cut && WithoutSurroundingQuotes(value).size() == value.size()) return std::string(value);
    return '"' + std::string(value) + '"';
}

}  // namespace quillery
