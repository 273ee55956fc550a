#pragma once
// The e-book's archive, written with minizip: every entry deflated at level 9
// (so bit 1 of the flags is set), sizes and CRC in the local header, no extra
// field, no data descriptor, directory names with '/', each entry once.
#include <cstdint>
#include <ctime>
#include <memory>
#include <set>
#include <string>

namespace quillery {

// The local header holds sizes in 32 bits, and 0xFFFFFFFF already means
// "look elsewhere", which the viewer cannot.  The largest file packed is the
// largest whose worst-case Deflate output (zlib's deflateBound) still fits,
// a little under 4 GiB; larger files are refused before they are read.
inline constexpr std::uint64_t kLargestLocalSize = 0xFFFFFFFEu;
inline constexpr std::uint64_t kLargestPackableFile =
    kLargestLocalSize - (kLargestLocalSize >> 12) - (kLargestLocalSize >> 14) - (kLargestLocalSize >> 25) - 64;

// The author's message for a file above kLargestPackableFile, naming it.
std::string TooLargeMessage(const std::string& path);

// The entry name for a path: a bare name stays as it is; a path with folders
// becomes absolute, without "." and ".." components, and loses its leading
// '/'.
std::string EntryNameForPath(const std::string& path, const std::string& currentFolder);

class ZipWriter {
public:
    // Creates (or overwrites) the archive; throws EProcessError.
    explicit ZipWriter(const std::string& archivePath);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Packs the file's bytes under `entryName`, dated `modified`; an entry
    // name already packed is passed over.  Throws EInOutError when the file
    // cannot be read or holds more than kLargestPackableFile bytes, and
    // EProcessError when the archive cannot be written.
    void AddFile(const std::string& sourcePath, const std::string& entryName, std::time_t modified);
    // Packs bytes deflated elsewhere (at level 9) under `entryName`; an entry
    // name already packed is passed over.  `sourcePath` names the file in
    // messages.
    void AddDeflated(const std::string& sourcePath, const std::string& entryName, const std::string& deflated,
                     std::uint32_t crc, std::uint64_t size, std::time_t modified);
    bool Holds(const std::string& entryName) const { return added_.count(entryName) != 0; }
    // Writes the central directory; throws EProcessError on failure.
    void Close();

private:
    struct Handle;
    std::string archivePath_;
    std::unique_ptr<Handle> zip_;
    std::set<std::string> added_;
};

}  // namespace quillery
