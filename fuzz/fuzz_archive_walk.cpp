// Feeds arbitrary bytes to the viewer's archive walk as the archive appended to
// a stand-in stub, then checks that extraction and clean-up left nothing
// behind outside the book file, and that no entry reached the record of the
// extraction folder's owner.
//
// An input that starts with the archive signature is appended as it is (the
// seeds are whole archives); any other input gets the signature put in front
// and is taken as the rest of the first local header onward, so every input
// reaches the walk.
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/ebook_layout.h"
#include "shared/folder_chain.h"
#include "shared/wmiscio.h"
#include "viewer/sfx/archive_extractor.h"
#include "viewer/sfx/extraction_folder.h"

namespace {

constexpr const char* kBookName = "book.exe";

class DiscardMessages : public quillery::ArchiveMessages {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_archive_walk: %s\n", what.c_str());
    std::abort();
}

struct DirCloser {
    void operator()(DIR* d) const noexcept { ::closedir(d); }
};

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) Fail("cannot list " + folder);
    while (const dirent* entry = ::readdir(dir.get())) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// The first bytes of a small file, or empty.
std::string Head(const std::string& path) {
    char buffer[64];
    quillery::UniqueFd in(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    const ssize_t got = in ? ::read(in.get(), buffer, sizeof buffer) : -1;
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

// The private folder that holds the book, made once and reused by every run.
class Workspace {
public:
    Workspace() {
        std::string pattern = quillery::GetTempFolder() + "fuzz-archive-walk-XXXXXX";
        if (!::mkdtemp(pattern.data())) Fail("cannot make a folder under " + quillery::GetTempFolder());
        folder_ = pattern;
        book_ = folder_ + "/" + kBookName;
        // A stand-in for the leafview stub: holds neither signature, in any case.
        for (int i = 0; i < 12; ++i) stub_ += "leafview stand-in stub: no signature bytes in here.\n";
        signature_ = quillery::ArchiveSignature();
    }
    ~Workspace() {
        ::unlink(book_.c_str());
        ::rmdir(folder_.c_str());
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const std::string& Folder() const { return folder_; }

    // Writes the stub and the archive bytes as the book; returns its path.
    const std::string& WriteBook(const std::uint8_t* data, std::size_t size) {
        std::string bytes = stub_;
        const std::string_view input(reinterpret_cast<const char*>(data), size);
        if (input.substr(0, signature_.size()) != signature_) bytes += signature_;
        bytes += input;
        quillery::UniqueFd out(::open(book_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (!out) Fail("cannot write " + book_);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t w = ::write(out.get(), bytes.data() + done, bytes.size() - done);
            if (w <= 0) Fail("cannot write " + book_);
            done += static_cast<std::size_t>(w);
        }
        return book_;
    }

private:
    std::string folder_;
    std::string book_;
    std::string stub_;
    std::string signature_;
};

Workspace& TheWorkspace() {
    static Workspace workspace;
    return workspace;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Workspace& workspace = TheWorkspace();
    const std::string& book = workspace.WriteBook(data, size);
    DiscardMessages messages;
    {
        quillery::ExtractionFolder folder(workspace.Folder());
        const std::vector<std::string> files = quillery::ExtractArchive(book, folder, messages);
        for (const std::string& path : files) {
            if (path.compare(0, folder.Path().size(), folder.Path()) != 0)
                Fail("listed path outside the extraction folder: " + path);
        }
        // No entry may write over the record of the folder's owner.
        const std::string owner = Head(folder.Path() + std::string(quillery::kOwnerLockName));
        if (owner != std::to_string(::getpid()) + "\n") Fail("the owner's lock file was changed: " + owner);
    }
    const std::vector<std::string> names = NamesIn(workspace.Folder());
    if (names.size() != 1 || names.front() != kBookName)
        Fail("the private folder holds more than the book: " + Joined(names));
    return 0;
}
