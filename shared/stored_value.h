#pragma once
// Values the settings files keep enciphered (Security/Password and
// Security/Compileremail) are raw bytes, and their enciphered form can begin
// or end with a byte the readers take off: a blank (a password ending in
// 'ú' enciphers to one), or a quote that pairs with one at the other end.
// Bindery writes such a value between double quotes; both readers trim
// blanks and then take one pair of surrounding quotes off, so the value
// comes back whole.  A value that needs no quotes is written as it always
// was, so files written before read as they always did.
#include <string>
#include <string_view>

namespace quillery {

// The value as a settings line holds it: between double quotes when a
// reader would otherwise cut it, else unchanged.
std::string QuotedWhereNeeded(std::string_view value);

// A value read from a settings line (already trimmed of blanks) with one
// pair of surrounding double or single quotes taken off.
std::string_view WithoutSurroundingQuotes(std::string_view value);

}  // namespace quillery
