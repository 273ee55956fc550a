#pragma once
// Builds ZIP local entries byte by byte, including broken ones, for the
// extraction tests and the fuzzers' seeds.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillery::test {

struct ZipEntry {
    ZipEntry(std::string entryName, std::string content, std::uint16_t entryMethod = 8,
             std::uint16_t entryFlags = 2)
        : name(std::move(entryName)), data(std::move(content)), method(entryMethod), flags(entryFlags) {}
    ZipEntry& WithExtra(std::string bytes) { extra = std::move(bytes); return *this; }
    ZipEntry& WithPayload(std::string bytes) { rawPayload = std::move(bytes); return *this; }

    std::string name;
    std::string data;              // uncompressed content
    std::uint16_t method = 8;      // 8 deflates `data`, anything else stores it as is
    std::uint16_t flags = 2;
    std::string extra;
    std::optional<std::uint32_t> compressedSizeOverride;
    std::optional<std::uint16_t> nameLengthOverride;
    std::optional<std::string> rawPayload;  // replaces the encoded data (damaged streams)
};

// Raw Deflate (no zlib header) at level 9.
std::string DeflateRaw(const std::string& data);

// One local header, its name, extra field and payload.
std::string LocalEntryBytes(const ZipEntry& entry);

// Local entries followed by a minimal central directory end record.
std::string ArchiveBytes(const std::vector<ZipEntry>& entries);

// Stand-in stub bytes: holds neither signature.
std::string FakeStub(std::size_t size = 4000);

}  // namespace quillery::test
