// The enciphered values (the password and the contact address) from
// Bindery's writer to the viewer's reader and back into Bindery: every
// Latin-1 text comes back whole, also when its enciphered form starts or
// ends with a blank or a quote, which the readers take off a line.  Files
// written before keep reading as they did.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shared/cipher.h"
#include "shared/profile_reader.h"
#include "shared/stored_value.h"
#include "shared/viewer_config.h"
#include "test_support.h"
#include "tool/settings/myinifiles.h"
#include "tool/settings/tool_settings.h"
#include "tool/settings/viewer_config_writer.h"

namespace quillery {
namespace {

// The plain text whose enciphered form is `enciphered` (the cipher is its
// own inverse).
std::string PlainFor(const std::string& enciphered) { return DecodeText(enciphered); }

// LEAFSET.CFG as Bindery's writer makes it, read by the viewer.
ViewerConfig ThroughTheViewer(const std::string& password, const std::string& contact) {
    ViewerConfig written;
    written.password = password;
    written.contactAddress = contact;
    MyIniFile ini;
    WriteViewerConfig(ini, written);
    std::string text;
    for (const std::string& line : ini.Lines()) text += line + "\r\n";
    return ReadViewerConfig(ProfileReader::FromText(text));
}

// Texts whose enciphered form the readers would cut, and a few plain ones.
std::vector<std::string> HardTexts() {
    const std::string blank = " ", quote = "\"", apostrophe = "'";
    return {
        "Per\xFA",                                         // Perú: ends in a blank enciphered
        PlainFor(blank + "abc"),                           // starts with one
        PlainFor(blank + "abc" + blank),                   // both
        PlainFor(quote + "abc" + quote),                   // a quoted look
        PlainFor(apostrophe + "x" + apostrophe),
        PlainFor(quote + quote),                           // nothing inside the look
        PlainFor(quote + blank + blank + quote),
        PlainFor(blank + quote + "x" + quote + blank),
        PlainFor(quote + "x"),                             // half a pair stays as it is
        PlainFor(std::string(40, ' ')),                    // blanks only, past the key's length
        "Quill-Pass7", " padded ", "caf\xE9 cr\xE8me", "a@b.example"};
}

TEST(StoredSecrets, HardTextsComeBackWholeThroughTheViewerAndBindery) {
    test::ScratchFolder dir;
    for (const std::string& text : HardTexts()) {
        const ViewerConfig read = ThroughTheViewer(text, text);
        EXPECT_EQ(read.password, text) << EncodeText(text);
        EXPECT_EQ(read.contactAddress, text) << EncodeText(text);

        // QUILLERY.INI: Bindery saves and loads it with its own reader.
        ToolSettings settings;
        settings.passwordRequired = true;
        settings.passwordBox = text;
        settings.contactBox = text;
        SaveSettings(dir / "QUILLERY.INI", settings);
        ToolSettings loaded;
        LoadSettings(dir / "QUILLERY.INI", loaded);
        EXPECT_EQ(loaded.passwordBox, text) << EncodeText(text);
        EXPECT_EQ(loaded.contactBox, text) << EncodeText(text);
        // And the viewer reads the same file.
        EXPECT_EQ(ReadViewerConfig(ProfileReader(dir / "QUILLERY.INI")).password, text);
    }
}

// Each Latin-1 character alone, and last in its text (where a trailing
// blank would be cut) at every place of the key that enciphers differently:
// a character's enciphered byte depends only on its key character's code
// divided by 4, so one place of each such value stands for all.
TEST(StoredSecrets, EveryLatin1CharacterAtEveryKindOfKeyPlaceComesBack) {
    std::vector<int> characters;
    for (int c = 32; c <= 126; ++c) characters.push_back(c);
    for (int c = 160; c <= 255; ++c) characters.push_back(c);
    std::vector<std::size_t> places;
    std::vector<int> shifts;
    for (std::size_t place = 0; place < kCipherKey.size(); ++place) {
        const int shift = static_cast<unsigned char>(kCipherKey[place]) / 4;
        if (std::find(shifts.begin(), shifts.end(), shift) != shifts.end()) continue;
        shifts.push_back(shift);
        places.push_back(place);
    }
    for (std::size_t place : places) {
        for (int c : characters) {
            const std::string last = std::string(place, 'k') + static_cast<char>(c);
            const std::string first = static_cast<char>(c) + std::string(place, 'k');
            const ViewerConfig read = ThroughTheViewer(last, first);
            EXPECT_EQ(read.password, last) << "character " << c << " at " << place;
            EXPECT_EQ(read.contactAddress, first) << "character " << c << " at " << place;
        }
    }
}

// Only values a reader would cut get quotes: every other line is written
// byte for byte as before.
TEST(StoredSecrets, OnlyValuesAReaderWouldCutAreQuoted) {
    const struct {
        std::string value, written;
    } cases[] = {
        {"abc", "abc"},     {"", ""},             {" abc", "\" abc\""}, {"abc ", "\"abc \""},
        {"\"a\"", "\"\"a\"\""}, {"'a'", "\"'a'\""}, {"\"a'", "\"a'"},     {"\"", "\""},
    };
    for (const auto& each : cases) EXPECT_EQ(QuotedWhereNeeded(each.value), each.written) << each.value;
}

// A book written before: its line holds the enciphered value bare.  The
// readers still cut it as they did, so the book opens with the password it
// opened with before ("Per", not "Perú"), and Bindery shows that password.
TEST(StoredSecrets, ValuesWrittenBareBeforeReadAsTheyDid) {
    test::ScratchFolder dir;
    const std::string old = "\r\n[Security]\r\nPassword=" + EncodeText("Per\xFA") + "\r\n";
    test::WriteFile(dir / "LEAFSET.CFG", old);
    EXPECT_EQ(ReadViewerConfig(ProfileReader(dir / "LEAFSET.CFG")).password, "Per");
    ToolSettings loaded;
    LoadSettings(dir / "LEAFSET.CFG", loaded);
    EXPECT_EQ(loaded.passwordBox, "Per");
}

}  // namespace
}  // namespace quillery
