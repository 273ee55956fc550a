/*
 * Packs files into a zip archive through minizip, either deflating a file itself (AddFile) or
 * storing bytes deflated elsewhere (AddDeflated). Both skip an entry name already added, so the
 * first source for a name wins, and both refuse files over kLargestPackableFile. Close finishes
 * the archive and reports failure; the destructor closes it quietly when Close was not reached.
 */
#include "tool/compile/zip_writer.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <ctime>
#include <vector>

#include "shared/errors.h"
#include "shared/text_lines.h"

namespace quillery {

namespace {

constexpr std::size_t kReadChunk = 1 << 16;

// Splits on '/' and drops "." and ".." the way a path resolves.
std::string NormalisedAbsolute(const std::string& path, const std::string& currentFolder) {
    // Only paths holding a '/' reach here, through EntryNameForPath, so front() never sees an
    // empty string.
    const std::string full = path.front() == '/' ? path : currentFolder + "/" + path;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= full.size()) {
        std::size_t end = full.find('/', start);
        if (end == std::string::npos) end = full.size();
        const std::string part = full.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        // Example: "a/../b/./c.htm" in "/home/x" gives the parts home, x, b, c.htm and so
        // "home/x/b/c.htm". The leading '/' is dropped, and ".." at the root stays at the root.
        start = end + 1;
    }
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
    return joined;
}

zip_fileinfo FileInfo(std::time_t modified) {
    zip_fileinfo info{};
    std::tm local{};
    // When the time cannot be converted, the entry keeps zeroed date fields.
    if (!::localtime_r(&modified, &local)) return info;
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    // The month stays 0-based as in struct tm; only the year is made a full year.
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    return info;
}

}  // namespace

std::string TooLargeMessage(const std::string& path) {
    return "File too large for an e-book (" + std::to_string(kLargestPackableFile) + " bytes at most) - " + path;
}

struct ZipWriter::Handle {
    zipFile file = nullptr;
};

std::string EntryNameForPath(const std::string& path, const std::string& currentFolder) {
    // A bare name is used as it stands; any path with a '/' becomes absolute and normalised,
    // without its leading '/'.
    if (path.find('/') == std::string::npos) return path;
    return NormalisedAbsolute(path, currentFolder);
}

ZipWriter::ZipWriter(const std::string& archivePath) : archivePath_(archivePath), zip_(std::make_unique<Handle>()) {
    zip_->file = zipOpen64(archivePath.c_str(), APPEND_STATUS_CREATE);
    if (!zip_->file) throw EProcessError("Cannot create the archive " + archivePath);
}

ZipWriter::~ZipWriter() {
    if (zip_ && zip_->file) zipClose(zip_->file, nullptr);
}

void ZipWriter::AddFile(const std::string& sourcePath, const std::string& entryName, std::time_t modified) {
    if (!zip_->file) throw EProcessError("The archive " + archivePath_ + " is closed");
    // A duplicate name returns before the source is opened, so a repeated entry is not read at
    // all.
    if (!added_.insert(entryName).second) return;
    UniqueFile in = OpenFileOrThrow(sourcePath, "rb");
    const zip_fileinfo info = FileInfo(modified);
    if (zipOpenNewFileInZip3_64(zip_->file, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                9, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0) != ZIP_OK)
        throw EProcessError("Cannot add " + entryName + " to the archive " + archivePath_);
    std::vector<char> buffer(kReadChunk);
    std::size_t got = 0;
    std::uint64_t total = 0;
    bool written = true;
    // A file that grew past the limit since it was looked at is cut off
    // here, before the header could overflow.
    while (written && total <= kLargestPackableFile &&
           (got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
        total += got;
        written = zipWriteInFileInZip(zip_->file, buffer.data(), static_cast<unsigned>(got)) == ZIP_OK;
    }
    // The entry is closed even after a failed read or write, before any throw.
    const bool readFailed = std::ferror(in.get()) != 0;
    const bool closed = zipCloseFileInZip(zip_->file) == ZIP_OK;
    if (readFailed) throw EInOutError("Cannot read file " + sourcePath);
    // The loop reads one chunk past the limit and then stops, so a total above the limit means the
    // file grew too large.
    if (total > kLargestPackableFile) throw EInOutError(TooLargeMessage(sourcePath));
    if (!written || !closed) throw EProcessError("Cannot write the archive " + archivePath_);
}

void ZipWriter::AddDeflated(const std::string& sourcePath, const std::string& entryName, const std::string& deflated,
                            std::uint32_t crc, std::uint64_t size, std::time_t modified) {
    if (!zip_->file) throw EProcessError("The archive " + archivePath_ + " is closed");
    // The size limits are checked before the duplicate check, so an oversized duplicate still
    // throws.
    if (size > kLargestPackableFile || deflated.size() > kLargestLocalSize)
        throw EInOutError(TooLargeMessage(sourcePath));
    if (!added_.insert(entryName).second) return;
    const zip_fileinfo info = FileInfo(modified);
    // Opened raw: minizip stores the bytes as they are, still marking the
    // entry as deflated at level 9.
    const bool written =
        zipOpenNewFileInZip3_64(zip_->file, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9,
                                1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0) == ZIP_OK &&
        (deflated.empty() ||
         zipWriteInFileInZip(zip_->file, deflated.data(), static_cast<unsigned>(deflated.size())) == ZIP_OK);
    // The raw close takes the uncompressed size and CRC from the caller, since minizip saw only
    // the deflated bytes.
    const bool closed = zipCloseFileInZipRaw64(zip_->file, size, crc) == ZIP_OK;
    if (!written || !closed) throw EProcessError("Cannot write the archive " + archivePath_);
}

void ZipWriter::Close() {
    if (!zip_->file) return;
    const int rc = zipClose(zip_->file, nullptr);
    // The handle is cleared before the throw, so the destructor does not close it a second time.
    zip_->file = nullptr;
    if (rc != ZIP_OK) throw EProcessError("Cannot write the archive " + archivePath_);
}

}  // namespace quillery
