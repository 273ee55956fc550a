#include "tool/settings/myinifiles.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "shared/errors.h"
#include "shared/folder_chain.h"
#include "shared/text_lines.h"
#include "shared/wmiscio.h"

namespace quillery {

namespace {

constexpr std::size_t npos = std::string::npos;

// Splits at CR, LF or CR LF.  A line end at the very end of the text does not
// start another (empty) line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n') ++end;
        start = end;
    }
    return lines;
}

// The whole file, or nothing when it does not exist.  A file that exists but
// cannot be read is an error: treating it as empty would overwrite it with
// defaults at the next save.
bool LoadText(const std::string& fileName, std::string& text) {
    UniqueFile f(std::fopen(fileName.c_str(), "rb"));
    if (!f) {
        if (errno == ENOENT || errno == ENOTDIR) return false;
        throw EInOutError("Cannot open file " + fileName + ": " + std::strerror(errno));
    }
    char buffer[16384];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) text.append(buffer, got);
    if (std::ferror(f.get()))
        throw EInOutError("Cannot read file " + fileName + ": " + std::strerror(errno));
    return true;
}

// Section and key names compare trimmed of blanks and in upper case.
std::string NameKey(const std::string& name) { return UpperAscii(TrimSpaces(name)); }

bool IsHeader(const std::string& line) {
    return line.find('[') != npos && line.find(']') != npos;
}

// The text between the first '[' and the first ']' after it (empty when the
// only ']' stands before the '[').
std::string HeaderName(const std::string& line) {
    const std::size_t open = line.find('[');
    const std::size_t close = line.find(']', open + 1);
    return close == npos ? std::string() : line.substr(open + 1, close - open - 1);
}

// Index of the first header that names the section, or npos.
std::size_t FindSection(const std::vector<std::string>& lines, const std::string& section) {
    const std::string wanted = NameKey(section);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (IsHeader(lines[i]) && NameKey(HeaderName(lines[i])) == wanted) return i;
    return npos;
}

// Position of the '=' when the line is a key line for the (already
// normalised) key, else npos.
std::size_t MatchKey(const std::string& line, const std::string& wantedKey) {
    const std::size_t eq = line.find('=');
    return eq != npos && NameKey(line.substr(0, eq)) == wantedKey ? eq : npos;
}

int DigitValue(char c, unsigned base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Integer conversion as the run time does it: leading blanks, an optional
// sign, decimal digits or '$' and hex digits.  It stops at the first
// character that is no digit, or at a digit that would overflow, and keeps
// what it has read so far.  Hex reads as a 32-bit pattern, so $FFFFFFFF is -1.
int IniTextToInteger(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == npos) return 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    const bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    const unsigned base = hex ? 16 : 10;
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) break;
        const std::uint64_t next = value * base + static_cast<unsigned>(digit);
        if (next > limit) break;
        value = next;
    }
    if (negative) value = 0 - value;
    return static_cast<int>(static_cast<std::uint32_t>(value & 0xFFFFFFFFu));
}

void MyIniFile::IniOpen(const std::string& fileName) {
    fileName_ = fileName;
    lines_.clear();
    std::string text;
    if (LoadText(fileName, text)) lines_ = SplitLines(text);
}

std::string MyIniFile::IniReadString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const {
    const std::size_t header = FindSection(lines_, section);
    if (header == npos) return defaultValue;
    // The search runs to the end of the file, past later headers: a key
    // missing from its own section is taken from a later one.
    const std::string wanted = NameKey(key);
    for (std::size_t i = header + 1; i < lines_.size(); ++i) {
        const std::size_t eq = MatchKey(lines_[i], wanted);
        if (eq != npos) return TrimSpaces(lines_[i].substr(eq + 1));
    }
    return defaultValue;
}

int MyIniFile::IniReadInteger(const std::string& section, const std::string& key,
                              int defaultValue) const {
    return IniTextToInteger(IniReadString(section, key, std::to_string(defaultValue)));
}

void MyIniFile::IniWriteString(const std::string& section, const std::string& key,
                               const std::string& value) {
    std::size_t header = FindSection(lines_, section);
    if (header == npos) {
        lines_.emplace_back();
        lines_.push_back("[" + section + "]");
        header = lines_.size() - 1;
    }
    // Look up to and including the first line holding a '[', normally the
    // next section's header.
    const std::string wanted = NameKey(key);
    std::size_t i = header + 1;
    for (; i < lines_.size(); ++i) {
        const std::size_t eq = MatchKey(lines_[i], wanted);
        if (eq != npos) {
            lines_[i] = TrimSpaces(lines_[i].substr(0, eq)) + "=" + value;
            return;
        }
        if (lines_[i].find('[') != npos) break;
    }
    // A new key goes above the line before the next header, where the blank
    // separator usually stands.  When that would put it at or above its own
    // header (a header straight after it, or a value with '[' right below
    // it), it goes directly below the header so it stays in its section.
    std::size_t at = i;
    if (i < lines_.size()) at = i - 1 > header ? i - 1 : header + 1;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), key + "=" + value);
}

void MyIniFile::IniWriteInteger(const std::string& section, const std::string& key, int value) {
    IniWriteString(section, key, std::to_string(value));
}

bool MyIniFile::HasSection(const std::string& section) const { return FindSection(lines_, section) != npos; }

void MyIniFile::IniClose() {
    if (fileName_.empty()) return;  // nothing open
    Save();  // on failure the list stays until the next IniOpen
    fileName_.clear();
    lines_.clear();
}

// The whole file is written under a temporary name beside it and then
// renamed over it, so a program killed in the middle of the save never
// leaves the settings cut short.
void MyIniFile::Save() const {
    std::string text;
    for (const std::string& line : lines_) text.append(line).append("\r\n");
    std::string temporary = fileName_ + ".XXXXXX";
    UniqueFd fd(::mkstemp(temporary.data()));
    if (!fd) throw EFCreateError("Cannot create file " + fileName_ + ": " + std::strerror(errno));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd.get(), 0666 & ~mask);
    UniqueFile f(::fdopen(fd.release(), "wb"));
    bool written = f && std::fwrite(text.data(), 1, text.size(), f.get()) == text.size();
    if (f) written = std::fclose(f.release()) == 0 && written;
    written = written && std::rename(temporary.c_str(), fileName_.c_str()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw EFCreateError("Cannot create file " + fileName_ + ": " + std::strerror(error));
    }
}

}  // namespace quillery
