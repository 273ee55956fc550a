#pragma once
// The e-book's archive, written with minizip: every entry deflated at level 9
// (so bit 1 of the flags is set), sizes and CRC in the local header, no extra
// field, no data descriptor, directory names with '/', each entry once.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace quillery {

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

    // Packs the file's bytes under `entryName`; an entry name already packed
    // is passed over.  Throws EInOutError when the file cannot be read and
    // EProcessError when the archive cannot be written.
    void AddFile(const std::string& sourcePath, const std::string& entryName);
    // Packs bytes deflated elsewhere (at level 9) under `entryName`, with the
    // date of `sourcePath`; an entry name already packed is passed over.
    void AddDeflated(const std::string& sourcePath, const std::string& entryName, const std::string& deflated,
                     std::uint32_t crc, std::uint64_t size);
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
