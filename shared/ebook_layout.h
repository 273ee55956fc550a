#pragma once
// The e-book executable: the leafview stub followed directly by a ZIP archive
// whose first entry is the marker entry.  Both ends are found by searching for
// fixed 10-byte signatures with FindOccurrence, so neither signature may stand
// as a literal in a program image that gets searched: both are built at run
// time.
#include <cstdint>
#include <string>
#include <string_view>

namespace quillery {

inline constexpr std::size_t kSignatureLength = 10;

// First ten bytes of the stub's ELF header (64-bit, little-endian, version 1,
// System V ABI).  QUILLBIN.EXE holds it at its own header (occurrence 1) and
// at the stub's header (occurrence 2).
std::string StubSignature();

// First ten bytes of the archive's first local header: "PK" 3 4, version 20,
// flags 2 (maximum compression), method 8 (Deflate).
std::string ArchiveSignature();

// The four bytes every ZIP local header begins with.
std::string LocalHeaderSignature();

inline constexpr int kStubOccurrence = 2;
inline constexpr int kArchiveOccurrence = 1;

// The longest entry name the viewer takes (its name buffer).
inline constexpr std::size_t kMaxEntryName = 258;

inline constexpr std::string_view kMarkerEntryName = "0000AAAA.0AA";
inline constexpr std::string_view kViewerConfigName = "LEAFSET.CFG";
inline constexpr std::string_view kToolSettingsName = "QUILLERY.INI";
inline constexpr std::string_view kStubFileName = "QUILLBIN.EXE";
inline constexpr std::string_view kTempArchiveName = "HelpData.Dat";
inline constexpr std::string_view kDefaultLogoName = "rhcorner.gif";
inline constexpr std::string_view kScratchPageName = "$.$";

// The ZIP local file header as the viewer reads it (little-endian fields).
struct LocalHeader {
    static constexpr std::size_t kSize = 30;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t compressedSize = 0;
    std::uint16_t nameLength = 0;
    std::uint16_t extraLength = 0;
};

// True and fills `header` when the 30 bytes start with the local-header
// signature.
bool ParseLocalHeader(const unsigned char (&bytes)[LocalHeader::kSize], LocalHeader& header);

}  // namespace quillery
