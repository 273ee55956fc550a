/*
 * Builds ZIP archive bytes by hand for tests: a raw Deflate helper, local entries whose header
 * fields can be overridden to make damaged archives, and an archive with the entries followed by
 * an end record. Integers are written little-endian by two small writers. LocalEntryBytes encodes
 * each entry's payload, ArchiveBytes joins the entries, and FakeStub supplies filler bytes that
 * are meant to go in front of an archive.
 */
#include "zip_fixture.h"

#include <zlib.h>

#include <stdexcept>

namespace quillery::test {

namespace {

void Put16(std::string& out, std::uint32_t v) {
    // Writes the low byte first, as ZIP headers require. For example, 0x0814 becomes 14 08.
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t v) {
    // Two 16-bit halves, low half first, so 0x12345678 becomes 78 56 34 12.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::string DeflateRaw(const std::string& data) {
    z_stream s{};
    // A negative window size asks zlib for raw Deflate with no zlib header or trailer, which is
    // the form ZIP stores. The arguments also set level 9 and memory level 9.
    if (deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound sizes the buffer for the worst case, so a single Z_FINISH call can finish the
    // stream.
    std::string out(deflateBound(&s, static_cast<uLong>(data.size())), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    // The stream is freed and the output trimmed before this check, so a failure throws without
    // leaking zlib state.
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

std::string LocalEntryBytes(const ZipEntry& entry) {
    // An explicit raw payload wins over everything else. Otherwise method 8 deflates the data, and
    // any other method stores it unchanged.
    const std::string payload = entry.rawPayload ? *entry.rawPayload
                                : entry.method == 8 ? DeflateRaw(entry.data)
                                                    : entry.data;
    std::string out = "PK";
    out += '\x03';
    out += '\x04';
    // "Version needed to extract" is set to 20.
    Put16(out, 20);
    Put16(out, entry.flags);
    Put16(out, entry.method);
    Put16(out, 0);  // time
    Put16(out, 0);  // date
    // The CRC always covers the uncompressed data, even when a raw payload replaces the encoded
    // bytes. This lets damaged streams keep a header that looks valid.
    Put32(out, static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size()))));
    // An override can make the recorded compressed size disagree with the payload that actually
    // follows.
    Put32(out, entry.compressedSizeOverride.value_or(static_cast<std::uint32_t>(payload.size())));
    Put32(out, static_cast<std::uint32_t>(entry.data.size()));
    // An override can make the recorded name length differ from the name bytes written after the
    // header.
    Put16(out, entry.nameLengthOverride.value_or(static_cast<std::uint16_t>(entry.name.size())));
    Put16(out, static_cast<std::uint32_t>(entry.extra.size()));
    return out + entry.name + entry.extra + payload;
}

std::string ArchiveBytes(const std::vector<ZipEntry>& entries) {
    std::string out;
    for (const ZipEntry& e : entries) out += LocalEntryBytes(e);
    std::string end = "PK";
    end += '\x05';
    end += '\x06';
    // With 18 zero bytes the end record is 22 bytes long. It lists no central directory: all entry
    // counts, sizes and offsets are zero.
    end.append(18, '\0');
    return out + end;
}

std::string FakeStub(std::size_t size) {
    std::string stub;
    while (stub.size() < size) stub += "leafview stub stand-in; no signatures here. ";
    stub.resize(size);
    return stub;
}

}  // namespace quillery::test
