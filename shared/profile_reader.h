#pragma once
// The viewer's reader of profile (INI) files: one value at a time by section,
// key and default, as the viewer reads LEAFSET.CFG.
#include <string>
#include <vector>

namespace quillery {

class ProfileReader {
public:
    static constexpr std::size_t kMaxValueLength = 1023;

    // Loads the file; a missing or unreadable file reads as empty, so every
    // lookup yields its default.
    explicit ProfileReader(const std::string& fileName);
    // Reads from text already in memory (tests, fuzzing).
    static ProfileReader FromText(const std::string& text);

    // Section and key compare without regard to letter case.  The value is
    // cut to 1023 characters.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // Decimal, or hexadecimal after 0x; anything else yields the default.
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;

private:
    ProfileReader() = default;
    void Parse(const std::string& text);
    // The value of the first matching key in the first section of that name.
    const std::string* Find(const std::string& section, const std::string& key) const;
    struct Entry {
        std::string section;  // upper-cased
        std::string key;      // upper-cased
        std::string value;
    };
    std::vector<Entry> entries_;
};

}  // namespace quillery
