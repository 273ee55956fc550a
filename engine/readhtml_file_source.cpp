// Page files: deciphered into a private scratch file, then read in blocks.
#include "engine/readhtml_file_source.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include "shared/cipher.h"
#include "shared/errors.h"
#include "shared/wmiscio.h"

namespace quillery {

// An empty folder means GetTempFolder. mkstemp fills in the six X's in place and opens the file,
// so path_ is set only once that succeeds.
ScratchFile::ScratchFile(const std::string& folder) {
    std::string pattern = folder.empty() ? GetTempFolder() : folder;
    if (pattern.back() != '/') pattern += '/';
    pattern += "leafpage-XXXXXX";
    descriptor_ = ::mkstemp(pattern.data());
    if (descriptor_ < 0) throw EInOutError("Cannot create scratch file: " + pattern);
    path_ = pattern;
}

// Unlinking first does not lose the data: while the descriptor is still held, it keeps the file
// until it is closed.
ScratchFile::~ScratchFile() {
    ::unlink(path_.c_str());
    if (descriptor_ >= 0) ::close(descriptor_);
}

UniqueFile ScratchFile::OpenForReading() {
    if (descriptor_ < 0 || ::lseek(descriptor_, 0, SEEK_SET) != 0)
        throw EInOutError("File read error: " + path_);
    UniqueFile file(::fdopen(descriptor_, "rb"));
    if (!file) throw EInOutError("File read error: " + path_);
    descriptor_ = -1;  // the FILE closes it now
    return file;
}

// copy_ is declared before file_, so the scratch file exists when DecipherFile writes to its path.
HtmlFileSource::HtmlFileSource(const std::string& fileName, const std::string& scratchFolder)
    : copy_(scratchFolder) {
    DecipherFile(fileName, copy_.Path());
    file_ = copy_.OpenForReading();
}

// A zero-byte fread means either the end or an error, and ferror tells them apart; an error throws
// rather than ending the source.
unsigned char HtmlFileSource::Take() {
    if (next_ == held_) {
        held_ = std::fread(block_.data(), 1, block_.size(), file_.get());
        next_ = 0;
        if (held_ == 0) {
            if (std::ferror(file_.get())) throw EInOutError("File read error: " + copy_.Path());
            return kEndOfSource;
        }
    }
    return static_cast<unsigned char>(block_[next_++]);
}

}  // namespace quillery
