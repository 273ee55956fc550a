#pragma once
// What submitting a form hands on: the FORM's ACTION, TARGET, ENCTYPE and
// METHOD and the "name=value" lines of its controls, in document order.
// Text is the page's (Latin-1).
#include <string>
#include <vector>

namespace quillery {

struct FormSubmission {
    std::string Action;
    std::string Target;
    std::string EncType;
    std::string Method;
    std::vector<std::string> Results;
};

}  // namespace quillery
