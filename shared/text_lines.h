#pragma once
// Line-by-line text reading and writing as the page and settings files use it:
// a line ends at CR, an LF right after the CR belongs to the line end (an LF
// elsewhere is an ordinary character), byte 26 ends the text.  Written lines
// end with CR LF.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace quillery {

struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file or throws EInOutError naming it.
UniqueFile OpenFileOrThrow(const std::string& name, const char* mode);
// Opens a regular file for reading, never waiting on a FIFO; anything else
// (a device, a FIFO, a folder) throws EInOutError naming it.
UniqueFile OpenRegularFileOrThrow(const std::string& name);

class TextLineReader {
public:
    explicit TextLineReader(std::FILE* f) : file_(f) {}
    // Reads the next line into `line`; false when the text has ended.
    bool ReadLine(std::string& line);
    bool AtEnd();

private:
    int Next();
    std::FILE* file_;
    bool ended_ = false;
};

// Writes the line and CR LF; throws EInOutError on a write error.
void WriteTextLine(std::FILE* f, const std::string& line, const std::string& fileName);

}  // namespace quillery
