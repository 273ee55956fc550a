#pragma once
// A page file as the HTML scanner reads it: never the file itself, but a
// plain copy that DecipherFile writes to a private scratch file (enciphered
// pages come out deciphered, plain pages as they are, with CR LF line ends).
// The scratch file lives as long as the source and is deleted with it.
#include <array>
#include <cstddef>
#include <string>

#include "engine/readhtml_sources.h"
#include "shared/text_lines.h"

namespace quillery {

// A file made with mkstemp in a folder, removed when the object goes.
class ScratchFile {
public:
    // Throws EInOutError when the file cannot be made.
    explicit ScratchFile(const std::string& folder);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Path() const { return path_; }
    // The file opened for reading from its start (through the descriptor
    // mkstemp gave, so it is the file that was made, whatever its name now
    // points at).  Call once.
    UniqueFile OpenForReading();

private:
    std::string path_;
    int descriptor_ = -1;
};

class HtmlFileSource : public HtmlSource {
public:
    // Deciphers `fileName` into a scratch file in `scratchFolder` (the
    // temporary folder when empty).  DecipherFile's EInOutError propagates.
    explicit HtmlFileSource(const std::string& fileName, const std::string& scratchFolder = {});

    // Where the plain copy lies while the source lives.
    const std::string& CopyPath() const { return copy_.Path(); }

protected:
    unsigned char Take() override;

private:
    static constexpr std::size_t kBlockSize = 4096;
    ScratchFile copy_;
    UniqueFile file_;
    std::array<char, kBlockSize> block_{};
    std::size_t held_ = 0;
    std::size_t next_ = 0;
};

}  // namespace quillery
