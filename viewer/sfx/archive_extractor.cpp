#include "viewer/sfx/archive_extractor.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <memory>

#include "shared/ebook_layout.h"
#include "shared/wmiscio.h"

namespace quillery {

namespace {

// Reads exactly n bytes unless the file ends or fails first; returns the count.
std::size_t ReadFully(int fd, void* buffer, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = ::read(fd, static_cast<char*>(buffer) + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += static_cast<std::size_t>(r);
    }
    return done;
}

bool WriteFully(int fd, const void* buffer, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(fd, static_cast<const char*>(buffer) + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

bool Stopped(const volatile std::sig_atomic_t* stop) { return stop && *stop; }

// Copies a stored entry's bytes to the output.
void CopyStored(int archive, int out, std::uint32_t size, const volatile std::sig_atomic_t* stop) {
    auto buffer = std::make_unique<char[]>(kCopyBufferSize);
    std::uint64_t remaining = size;
    while (remaining > 0 && !Stopped(stop)) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kCopyBufferSize));
        const std::size_t got = ReadFully(archive, buffer.get(), want);
        if (got == 0 || !WriteFully(out, buffer.get(), got)) return;
        remaining -= got;
    }
}

struct InflateEnd {
    void operator()(z_stream* s) const noexcept { inflateEnd(s); }
};

// Decodes a raw Deflate stream taken from at most `size` archive bytes.  Ends
// at the end of the final block, when the input is used up, or when the
// stream is damaged; what was written stays.
void Inflate(int archive, int out, std::uint32_t size, const volatile std::sig_atomic_t* stop) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return;
    std::unique_ptr<z_stream, InflateEnd> guard(&stream);
    auto input = std::make_unique<unsigned char[]>(kCopyBufferSize);
    auto output = std::make_unique<unsigned char[]>(kCopyBufferSize);
    std::uint64_t remaining = size;
    for (;;) {
        if (Stopped(stop)) return;
        if (stream.avail_in == 0) {
            if (remaining == 0) return;
            const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kCopyBufferSize));
            const std::size_t got = ReadFully(archive, input.get(), want);
            if (got == 0) return;
            remaining -= got;
            stream.next_in = input.get();
            stream.avail_in = static_cast<uInt>(got);
        }
        stream.next_out = output.get();
        stream.avail_out = static_cast<uInt>(kCopyBufferSize);
        const int rc = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = kCopyBufferSize - stream.avail_out;
        if (produced > 0 && !WriteFully(out, output.get(), produced)) return;
        if (rc == Z_STREAM_END) return;
        if (rc != Z_OK && !(rc == Z_BUF_ERROR && stream.avail_in == 0)) return;
    }
}

bool HasDotDotComponent(const std::string& name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

// The first name of a relative path that names something ("a" of "./a/b").
std::string FirstFolderName(const std::string& path) {
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start && path.compare(start, end - start, ".") != 0) return path.substr(start, end - start);
        start = end + 1;
    }
    return std::string();
}

// Writes one entry, whose data starts at the archive's current position, into
// its folder.
void WriteEntry(int archive, int dir, const std::string& fileName, const LocalHeader& header,
                ArchiveMessages& messages, const volatile std::sig_atomic_t* stop) {
    if (fileName.empty()) return;  // a folder entry
    UniqueFd out(::openat(dir, fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out) return;
    if (header.method == 0) CopyStored(archive, out.get(), header.compressedSize, stop);
    else if (header.method == 8) Inflate(archive, out.get(), header.compressedSize, stop);
    if (::close(out.release()) != 0) messages.ShowMessage(fileName, kErrorClosingCaption);
}

// What one walk carries from entry to entry.
struct Walk {
    const ExtractionFolder& folder;
    std::vector<std::string>& files;
    ArchiveMessages& messages;
    const volatile std::sig_atomic_t* stop;
    std::size_t folderBudget;
};

// Makes the entry's folders and writes it there; an entry whose folders
// cannot be made (a file or link of that name, or no folders left in the
// budget) is skipped and not listed.
void ExtractEntry(int archive, Walk& walk, const std::string& target, const LocalHeader& header) {
    const std::size_t slash = target.rfind('/');
    const std::string folders = slash == std::string::npos ? std::string() : target.substr(0, slash);
    UniqueFd dir = MakeFolderChainAt(walk.folder.Fd(), folders, 0700, &walk.folderBudget);
    if (!dir) return;
    walk.files.push_back(walk.folder.Path() + target);
    WriteEntry(archive, dir.get(), target.substr(slash + 1), header, walk.messages, walk.stop);
}

enum class WalkStep { Next, End };

// Reads one local header and its entry; the archive position ends right after
// the entry's data, where the next header begins.
WalkStep ExtractNextEntry(int archive, Walk& walk) {
    unsigned char raw[LocalHeader::kSize];
    LocalHeader header;
    if (ReadFully(archive, raw, sizeof raw) != sizeof raw || !ParseLocalHeader(raw, header))
        return WalkStep::End;
    std::string name(header.nameLength, '\0');
    if (ReadFully(archive, name.data(), name.size()) != name.size()) return WalkStep::End;
    const off_t dataStart = ::lseek(archive, header.extraLength, SEEK_CUR);
    if (dataStart < 0) return WalkStep::End;
    const off_t dataEnd = dataStart + static_cast<off_t>(header.compressedSize);

    const std::size_t nul = name.find('\0');
    if (name.empty() || nul == 0) {
        walk.messages.ShowMessage(kErrorRetrievingName, kArchiveErrorCaption);
        return WalkStep::End;
    }
    // Names with a NUL inside, over-long names and enciphered entries are
    // skipped by their size; everything else that is safe is written.
    const bool skip = nul != std::string::npos || name.size() > kMaxEntryName || (header.flags & 1u);
    const std::string target = skip ? std::string() : EntryTargetName(name);
    if (!target.empty()) ExtractEntry(archive, walk, target, header);
    if (::lseek(archive, dataEnd, SEEK_SET) < 0) return WalkStep::End;
    return WalkStep::Next;
}

}  // namespace

std::string EntryTargetName(const std::string& entryName) {
    std::string target = entryName;
    if (UpperAscii(entryName).find(kViewerConfigName) != std::string::npos)
        target = ExtractFileName(entryName);
    if (target.empty() || target.front() == '/' || HasDotDotComponent(target)) return std::string();
    const std::string fileName = target.substr(target.rfind('/') + 1);
    if (fileName == ".") return std::string();
    if (FirstFolderName(target) == kOwnerLockName) return std::string();
    return target;
}

std::vector<std::string> ExtractArchive(const std::string& executable, const ExtractionFolder& folder,
                                        ArchiveMessages& messages, const volatile std::sig_atomic_t* stop,
                                        std::size_t folderLimit) {
    std::vector<std::string> files;
    UniqueFd archive(::open(executable.c_str(), O_RDONLY | O_CLOEXEC));
    if (!archive) return files;
    const std::int64_t offset = FindOccurrence(executable, ArchiveSignature(), kArchiveOccurrence);
    if (offset < 0) return files;
    if (::lseek(archive.get(), static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(offset)) {
        messages.ShowMessage(kErrorFindingArchive, kArchiveErrorCaption);
        return files;
    }
    Walk walk{folder, files, messages, stop, folderLimit};
    while (!Stopped(stop) && ExtractNextEntry(archive.get(), walk) == WalkStep::Next) {
    }
    return files;
}

}  // namespace quillery
