#pragma once
// Bindery's settings file unit: holds one settings file in memory as a list of
// lines, finds sections and keys by plain text search, and changes the lines
// by its update rules.  QUILLERY.INI and LEAFSET.CFG are written through it,
// so those rules are part of both files' format.  Writes change only the
// lines in memory; IniClose saves the whole file once, so a whole series of
// writes gives the same bytes as saving after each of them would, for one
// write of the file.
#include <string>
#include <vector>

namespace quillery {

// Text read as an integer the way IniReadInteger reads values: leading blanks,
// an optional sign, decimal digits or '$' and hex digits; the digits read so
// far when the text is not wholly a number (0 when there are none).
int IniTextToInteger(const std::string& text);

class MyIniFile {
public:
    // Remembers the name and loads the file's lines when the file exists;
    // a missing file opens as an empty list.
    void IniOpen(const std::string& fileName);
    // The trimmed value of the first key line after the section's header
    // (the search runs on past later headers), or the default.
    std::string IniReadString(const std::string& section, const std::string& key,
                              const std::string& defaultValue) const;
    // The value read as the run time converts integers: leading blanks, an
    // optional sign, decimal digits or '$' and hex digits; the digits read so
    // far when the text is not wholly a number.
    int IniReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
    // Replaces the key's line in its section, or inserts it (in memory).
    void IniWriteString(const std::string& section, const std::string& key, const std::string& value);
    void IniWriteInteger(const std::string& section, const std::string& key, int value);
    // True when a header names the section (trimmed, case ignored).
    bool HasSection(const std::string& section) const;
    // Saves the list to the file and releases it.  Throws EFCreateError when
    // the file cannot be written; the list then stays until the next IniOpen.
    void IniClose();

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    void Save() const;
    std::string fileName_;
    std::vector<std::string> lines_;
};

}  // namespace quillery
