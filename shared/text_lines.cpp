#include "shared/text_lines.h"

#include <cerrno>
#include <cstring>

#include "shared/errors.h"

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
