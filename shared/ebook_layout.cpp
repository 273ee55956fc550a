/*
 * Builds the ten-byte signatures at run time and reads ZIP local headers. Each signature is held
 * XOR-masked in a constexpr array and unmasked through the volatile mask. The local-header
 * signature is the first four bytes of the archive signature. ParseLocalHeader compares those four
 * bytes, then reads fixed-offset fields little-endian.
 */
#include "shared/ebook_layout.h"

#include <array>

namespace quillery {

namespace {

// The signatures are kept masked and unmasked through a volatile value, so the
// compiler cannot fold them back into literal bytes in the program image.
volatile unsigned char signatureMask = 0xA5;

template <std::size_t N>
std::string Unmask(const std::array<unsigned char, N>& masked) {
    std::string out(N, '\0');
    for (std::size_t i = 0; i < N; ++i)
        out[i] = static_cast<char>(masked[i] ^ signatureMask);
    return out;
}

// M masks with the same value signatureMask starts with, so Unmask gives back exactly the byte
// passed to M.
constexpr unsigned char M(unsigned v) { return static_cast<unsigned char>(v ^ 0xA5u); }

// Least significant byte first: bytes 0x34 0x12 give 0x1234.
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

std::string StubSignature() {
    static constexpr std::array<unsigned char, kSignatureLength> masked = {
        M(0x7F), M('E'), M('L'), M('F'), M(2), M(1), M(1), M(0), M(0), M(0)};
    return Unmask(masked);
}

std::string ArchiveSignature() {
    static constexpr std::array<unsigned char, kSignatureLength> masked = {
        M('P'), M('K'), M(3), M(4), M(20), M(0), M(2), M(0), M(8), M(0)};
    return Unmask(masked);
}

std::string LocalHeaderSignature() { return ArchiveSignature().substr(0, 4); }

bool ParseLocalHeader(const unsigned char (&bytes)[LocalHeader::kSize], LocalHeader& header) {
    const std::string sig = LocalHeaderSignature();
    for (std::size_t i = 0; i < sig.size(); ++i)
        if (bytes[i] != static_cast<unsigned char>(sig[i])) return false;
    // Fixed ZIP local-header offsets: 6 flags, 8 method, 18 compressed size, 26 and 28 name and
    // extra lengths; the fields between them are not read.
    header.flags = Le16(bytes + 6);
    header.method = Le16(bytes + 8);
    header.compressedSize = Le32(bytes + 18);
    header.nameLength = Le16(bytes + 26);
    header.extraLength = Le16(bytes + 28);
    return true;
}

}  // namespace quillery
