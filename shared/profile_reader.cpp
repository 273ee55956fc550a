#include "shared/profile_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>

#include "shared/stored_value.h"
#include "shared/text_lines.h"
#include "shared/wmiscio.h"

namespace quillery {

namespace {

// The configuration file comes out of the e-book's archive, so it is outside
// data: read at most this much of it, whatever its size.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

std::string ReadCapped(const std::string& fileName) {
    std::string text;
    UniqueFile f(std::fopen(fileName.c_str(), "rb"));
    if (!f) return text;
    char buffer[16384];
    while (text.size() < kMaxFileBytes) {
        const std::size_t want = std::min(sizeof buffer, kMaxFileBytes - text.size());
        const std::size_t got = std::fread(buffer, 1, want, f.get());
        if (got == 0) break;
        text.append(buffer, got);
    }
    if (std::ferror(f.get())) text.clear();  // unreadable reads as empty
    return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// "[name]" gives the trimmed name; without a closing ']' the rest of the line.
std::string_view SectionName(std::string_view line) {
    std::string_view name = line.substr(1);
    return TrimBlanks(name.substr(0, name.find(']')));
}

template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        visit(text.substr(0, end));
        std::size_t next = end;
        if (next < text.size() && text[next] == '\r') ++next;
        if (next < text.size() && text[next] == '\n') ++next;
        text.remove_prefix(next);
    }
}

int DigitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Optional sign, then decimal digits or "0x" and hex digits, nothing else;
// the value must fit in 32 bits.
std::optional<int> ParseInteger(std::string_view text) {
    text = TrimBlanks(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    int base = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    const std::int64_t limit = negative ? 2147483648 : 2147483647;
    std::int64_t value = 0;
    for (char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
        if (value > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

ProfileReader::ProfileReader(const std::string& fileName) { Parse(ReadCapped(fileName)); }

ProfileReader ProfileReader::FromText(const std::string& text) {
    ProfileReader reader;
    reader.Parse(text);
    return reader;
}

void ProfileReader::Parse(const std::string& text) {
    std::string section;
    // Keys count only inside the first section of each name: not before the
    // first header, and not in a section that repeats an earlier name.
    bool keysCount = false;
    std::set<std::string> seen;
    ForEachLine(text, [&](std::string_view raw) {
        const std::string_view line = TrimBlanks(raw);
        if (line.empty() || line.front() == ';') return;
        if (line.front() == '[') {
            section = UpperAscii(std::string(SectionName(line)));
            keysCount = seen.insert(section).second;
            return;
        }
        const std::size_t eq = line.find('=');
        if (!keysCount || eq == std::string_view::npos) return;
        // One pair of matching surrounding quotes comes off, double or
        // single: what is inside them is the value, blanks included.
        std::string value(WithoutSurroundingQuotes(TrimBlanks(line.substr(eq + 1))).substr(0, kMaxValueLength));
        entries_.push_back(
            {section, UpperAscii(std::string(TrimBlanks(line.substr(0, eq)))), std::move(value)});
    });
}

const std::string* ProfileReader::Find(const std::string& section, const std::string& key) const {
    const std::string wantedSection = UpperAscii(section);
    const std::string wantedKey = UpperAscii(key);
    for (const Entry& entry : entries_)
        if (entry.section == wantedSection && entry.key == wantedKey) return &entry.value;
    return nullptr;
}

std::string ProfileReader::ReadString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) const {
    const std::string* value = Find(section, key);
    return value ? *value : defaultValue;
}

int ProfileReader::ReadInteger(const std::string& section, const std::string& key,
                               int defaultValue) const {
    const std::string* value = Find(section, key);
    return value ? ParseInteger(*value).value_or(defaultValue) : defaultValue;
}

}  // namespace quillery
