#include "shared/text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shared/errors.h"
#include "shared/folder_chain.h"

namespace quillery {

namespace {
constexpr int kCR = 13;
constexpr int kLF = 10;
constexpr int kEndOfText = 26;
}  // namespace

UniqueFile OpenFileOrThrow(const std::string& name, const char* mode) {
    UniqueFile f(std::fopen(name.c_str(), mode));
    if (!f) throw EInOutError("File access error: " + name + " (" + std::strerror(errno) + ")");
    return f;
}

// A FIFO is opened without waiting for a writer, and only a regular file
// is kept: a device or a FIFO would never end (or never start) its text.
UniqueFile OpenRegularFileOrThrow(const std::string& name) {
    UniqueFd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) throw EInOutError("File access error: " + name + " (" + std::strerror(errno) + ")");
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EInOutError("File access error: " + name + " (not a regular file)");
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw EInOutError("File access error: " + name + " (" + std::strerror(errno) + ")");
    UniqueFile f(::fdopen(fd.get(), "rb"));
    if (!f) throw EInOutError("File access error: " + name + " (" + std::strerror(errno) + ")");
    fd.release();  // the stream owns it now
    return f;
}

// Files are read by one thread at a time: the unlocked read saves a lock
// per byte.
int TextLineReader::Next() {
    if (ended_) return EOF;
    int c = getc_unlocked(file_);
    if (c == EOF || c == kEndOfText) {
        ended_ = true;
        return EOF;
    }
    return c;
}

bool TextLineReader::AtEnd() {
    if (ended_) return true;
    int c = getc_unlocked(file_);
    if (c == EOF || c == kEndOfText) {
        ended_ = true;
        return true;
    }
    std::ungetc(c, file_);
    return false;
}

bool TextLineReader::ReadLine(std::string& line) {
    line.clear();
    if (AtEnd()) return false;
    for (int c = Next(); c != EOF; c = Next()) {
        if (c == kCR) {
            int after = Next();
            if (after != kLF && after != EOF) std::ungetc(after, file_);
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    return true;
}

void WriteTextLine(std::FILE* f, const std::string& line, const std::string& fileName) {
    if (std::fwrite(line.data(), 1, line.size(), f) != line.size() || std::fputs("\r\n", f) == EOF)
        throw EInOutError("File write error: " + fileName);
}

}  // namespace quillery
