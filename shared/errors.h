#pragma once
// Exceptions raised by the shared code and the engine.  The programs catch
// them in one handler around the event loop and show the message.
#include <stdexcept>
#include <string>

namespace quillery {

// A file could not be opened, created, read or written.
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A settings file could not be created or written.
class EFCreateError : public EInOutError {
public:
    using EInOutError::EInOutError;
};

// A step of a longer process (a compile) could not be done.
class EProcessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file box was given a name with a character no file name may hold.
class EInvalidFileName : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace quillery
