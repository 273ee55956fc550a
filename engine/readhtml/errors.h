#pragma once
// The error the HTML scanner raises: the source ended inside a comment or a
// "<!" declaration.  The file reads catch it and keep what was built; the
// buffer, string-list and stream reads let it through.
#include <stdexcept>

namespace quillery {

class EParseError : public std::runtime_error {
public:
    EParseError() : std::runtime_error("Open Comment at End of HTML File") {}
};

}  // namespace quillery
