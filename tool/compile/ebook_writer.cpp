/*
 * Builds the e-book executable and the marker file that goes into its archive. FindQuillbin picks
 * QUILLBIN.EXE. BuildTarget then finds the stub inside it and copies from there to the end,
 * followed by the whole archive, into a PartFile beside the target. Only CommitAs makes the result
 * appear under the target's name. Any throw before CommitAs leaves the temporary file to the
 * PartFile destructor, which removes it, so a failed build leaves an existing target as it was.
 */
#include "tool/compile/ebook_writer.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "shared/ebook_layout.h"
#include "shared/errors.h"
#include "shared/folder_chain.h"
#include "shared/text_lines.h"
#include "shared/wmiscio.h"
#include "tool/compile/private_folder.h"

namespace quillery {

namespace {

constexpr std::size_t kCopyBlock = 1 << 16;

// Copies from the current position of `from` to its end in 64 KiB blocks. A short write throws at
// once; a read error is told apart from end of file only after the loop, by ferror.
void CopyRest(std::FILE* from, std::FILE* to, const std::string& fromName, const std::string& toName) {
    std::vector<char> block(kCopyBlock);
    std::size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), from)) > 0)
        if (std::fwrite(block.data(), 1, got, to) != got) throw EInOutError("Cannot write " + toName);
    if (std::ferror(from)) throw EInOutError("Cannot read " + fromName);
}

// A temporary file beside the target; removed unless Keep() was called.
class PartFile {
public:
    // The temporary name is made in the target's own folder, or in the current folder when the
    // target has no '/'. That keeps the later rename on one file system, so it replaces the target
    // in a single step.
    explicit PartFile(const std::string& target) {
        const std::size_t slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
        path_ = folder + ".bindery-XXXXXX";
        UniqueFd fd(::mkstemp(path_.data()));
        if (!fd) throw EInOutError("Cannot create " + target + " (" + std::strerror(errno) + ")");
        file_.reset(::fdopen(fd.release(), "wb"));
        if (!file_) throw EInOutError("Cannot create " + target);
    }
    ~PartFile() {
        file_.reset();
        if (!kept_) ::unlink(path_.c_str());
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;
    std::FILE* get() const { return file_.get(); }
    void CommitAs(const std::string& target) {
        const int fd = ::fileno(file_.get());
        // The file is flushed, synced to disk and made executable (0755) before the rename, so the
        // target name never points at a partly written or non-executable book.
        const bool flushed = std::fflush(file_.get()) == 0 && ::fsync(fd) == 0 && ::fchmod(fd, 0755) == 0;
        if (!flushed || std::fclose(file_.release()) != 0) throw EInOutError("Cannot write " + target);
        if (::rename(path_.c_str(), target.c_str()) != 0) throw EInOutError("Cannot create " + target);
        kept_ = true;
    }

private:
    std::string path_;
    UniqueFile file_;
    bool kept_ = false;
};

}  // namespace

std::string MarkerFileContent() {
    return std::string(1024, '*') +
           "This compiled HTML was created with Quillery Bindery. All rights reserved." +
           "This is a compression file required by Quillery Bindery. All rights reserved.";
}

void WriteMarkerFile(const std::string& path) { WriteNewFile(path, MarkerFileContent()); }

std::string FindQuillbin(const CompilePaths& paths) {
    const std::string name(kStubFileName);
    // The start folder is tried before the program folder; an empty folder name stands for the
    // current folder.
    for (const std::string& folder : {paths.startFolder, paths.programFolder}) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (IsRegularFile(candidate)) return candidate;
    }
    throw EProcessError(name + " was not found in " + paths.startFolder + " or " + paths.programFolder +
                        "; the e-book was not written.");
}

void BuildTarget(const std::string& quillbin, const std::string& archive, const std::string& target) {
    const std::int64_t stub = FindOccurrence(quillbin, StubSignature(), kStubOccurrence);
    if (stub < 0) throw EProcessError(quillbin + " holds no viewer stub; the e-book was not written.");
    UniqueFile from = OpenFileOrThrow(quillbin, "rb");
    if (std::fseek(from.get(), static_cast<long>(stub), SEEK_SET) != 0) throw EInOutError("Cannot read " + quillbin);
    UniqueFile packed = OpenFileOrThrow(archive, "rb");
    PartFile part(target);
    CopyRest(from.get(), part.get(), quillbin, target);
    CopyRest(packed.get(), part.get(), archive, target);
    part.CommitAs(target);
}

}  // namespace quillery
