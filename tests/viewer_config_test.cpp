/*
 * Tests reading and writing the viewer's settings file. Reading goes from ProfileReader, built on
 * a file path that may be missing or on text, into ReadViewerConfig. Writing opens a MyIniFile,
 * calls WriteViewerConfig and then IniClose, after which the tests compare the file's bytes. The
 * cases show that each flag has its own accepted spelling, the password and contact address are
 * stored enciphered, texts are cut to 255 characters, and the logo keeps only its file name. The
 * round trip writes defaults first and then a config with nothing default over them, and needs the
 * reader to give the same config back.
 */
#include "shared/viewer_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shared/cipher.h"
#include "test_support.h"
#include "tool/settings/myinifiles.h"
#include "tool/settings/viewer_config_writer.h"

namespace quillery {
namespace {

// Parses settings held in a string instead of a file.
ViewerConfig ReadText(const std::string& text) {
    return ReadViewerConfig(ProfileReader::FromText(text));
}

// Builds a one-section, one-key file with CRLF line ends. For example, ("Security", "Printing",
// "1") gives "[Security]\r\nPrinting=1\r\n".
std::string OneKey(const std::string& section, const std::string& key, const std::string& value) {
    return "[" + section + "]\r\n" + key + "=" + value + "\r\n";
}

// ---- reading --------------------------------------------------------------

TEST(ViewerConfigRead, NoFileGivesEveryDefault) {
    // With no file, every field must equal a default-built ViewerConfig. Width and height are both
    // 2, button index 6 is Exit, and menu index 7 is the copy item.
    const test::ScratchFolder folder;
    const ViewerConfig config = ReadViewerConfig(ProfileReader(folder / "LEAFSET.CFG"));
    EXPECT_EQ(config, ViewerConfig{});
    EXPECT_FALSE(config.PasswordRequired());
    EXPECT_EQ(config.contactAddress, "");
    EXPECT_TRUE(config.printing && config.select && config.sizeable);
    EXPECT_TRUE(config.buttonsVisible && config.fullMenu);
    for (bool shown : config.buttonShown) EXPECT_TRUE(shown);
    EXPECT_EQ(config.caption, "Compiled HTML Viewer");
    EXPECT_EQ(config.width, 2);
    EXPECT_EQ(config.height, 2);
    EXPECT_EQ(config.buttonText[6], "Exit");
    EXPECT_EQ(config.menuText[7], "Copy to Clipboard");
    EXPECT_EQ(config.firstPage, "index.html");
    EXPECT_EQ(config.logoGif, "rhcorner.gif");
}

// One key's raw value, the accessor that reads the flag back, and the value it must give.
struct FlagCase {
    const char* section;
    const char* key;
    const char* value;
    bool (*get)(const ViewerConfig&);
    bool expected;
};

bool Printing(const ViewerConfig& c) { return c.printing; }
bool Select(const ViewerConfig& c) { return c.select; }
bool Sizeable(const ViewerConfig& c) { return c.sizeable; }
bool FullMenu(const ViewerConfig& c) { return c.fullMenu; }
bool ButtonPanel(const ViewerConfig& c) { return c.buttonsVisible; }
bool BackShown(const ViewerConfig& c) { return c.buttonShown[0]; }
bool PrintShown(const ViewerConfig& c) { return c.buttonShown[5]; }
bool ExitShown(const ViewerConfig& c) { return c.buttonShown[6]; }

TEST(ViewerConfigRead, FlagsFollowTheirOwnRule) {
    // The rules differ from flag to flag. Printing is true for "1" but false for "yes" or empty,
    // and Select is false for "true". Sizeable is true for "yes" or empty and false for "0".
    // Buttons Visible is false for "yes" but true for "1". Exit is true for " 1 " with spaces and
    // false for "2".
    const FlagCase cases[] = {
        {"Security", "Printing", "1", Printing, true},
        {"Security", "Printing", "yes", Printing, false},
        {"Security", "Printing", "", Printing, false},
        {"Security", "Select", "true", Select, false},
        {"Security", "Select", "0", Select, false},
        {"Window", "Sizeable", "yes", Sizeable, true},
        {"Window", "Sizeable", "", Sizeable, true},
        {"Window", "Sizeable", "0", Sizeable, false},
        {"Menu", "Visible", "yes", FullMenu, true},
        {"Menu", "Visible", "0", FullMenu, false},
        {"Buttons", "Visible", "yes", ButtonPanel, false},
        {"Buttons", "Visible", "1", ButtonPanel, true},
        {"Buttons", "Back", "0", BackShown, false},
        {"Buttons", "Print", "on", PrintShown, false},
        {"Buttons", "Exit", "2", ExitShown, false},
        {"Buttons", "Exit", " 1 ", ExitShown, true},
    };
    // Each failure names the section, key and value that gave it.
    for (const FlagCase& c : cases)
        EXPECT_EQ(c.get(ReadText(OneKey(c.section, c.key, c.value))), c.expected)
            << c.section << "/" << c.key << "=" << c.value;
}

TEST(ViewerConfigRead, PasswordIsDecipheredAndTheSentinelMeansNone) {
    // An absent key and the enciphered sentinel both mean no password is required. Any other
    // enciphered value requires that password, deciphered. The sentinel stored plain is run
    // through deciphering and counts as required, as does an empty value.
    const struct {
        const char* name;
        std::string file;
        bool required;
        std::string plain;
    } cases[] = {
        {"absent", "", false, "Brantok"},
        {"enciphered sentinel", OneKey("Security", "Password", EncodeText("Brantok")), false,
         "Brantok"},
        {"enciphered password", OneKey("Security", "Password", EncodeText("letmein")), true,
         "letmein"},
        {"sentinel stored plain", OneKey("Security", "Password", "Brantok"), true,
         DecodeText("Brantok")},
        {"empty", OneKey("Security", "Password", ""), true, ""},
    };
    for (const auto& c : cases) {
        const ViewerConfig config = ReadText(c.file);
        EXPECT_EQ(config.PasswordRequired(), c.required) << c.name;
        EXPECT_EQ(config.password, c.plain) << c.name;
    }
}

TEST(ViewerConfigRead, TextsAreCutAndLogoIsAFileName) {
    // Texts of 300 characters come back cut to 255. The contact address is read back deciphered,
    // and a focus bitmap path is kept whole, backslashes included. The logo keeps only the trimmed
    // part after the last slash or backslash, falling back to rhcorner.gif when that part is
    // empty.
    const std::string longText(300, 'c');
    const std::string cut(255, 'c');
    const struct {
        std::string file;
        std::string (*get)(const ViewerConfig&);
        std::string expected;
    } cases[] = {
        {OneKey("Window", "Caption", longText), [](const ViewerConfig& c) { return c.caption; }, cut},
        {OneKey("Buttons", "ExitText", longText),
         [](const ViewerConfig& c) { return c.buttonText[6]; }, cut},
        {OneKey("Menu", "StopText", longText), [](const ViewerConfig& c) { return c.menuText[8]; },
         cut},
        {OneKey("Menu", "CopyText", "Copy"), [](const ViewerConfig& c) { return c.menuText[7]; },
         "Copy"},
        {OneKey("Security", "Compileremail", EncodeText("me@example.org")),
         [](const ViewerConfig& c) { return c.contactAddress; }, "me@example.org"},
        {OneKey("Buttons", "BackFocus", "C:\\pics\\back.bmp"),
         [](const ViewerConfig& c) { return c.focusBitmap[0]; }, "C:\\pics\\back.bmp"},
        {OneKey("Logo", "Gif", "C:\\pics\\logo.gif"), [](const ViewerConfig& c) { return c.logoGif; },
         "logo.gif"},
        {OneKey("Logo", "Gif", "art/ my logo.gif "), [](const ViewerConfig& c) { return c.logoGif; },
         "my logo.gif"},
        {OneKey("Logo", "Gif", "C:\\pics\\"), [](const ViewerConfig& c) { return c.logoGif; },
         "rhcorner.gif"},
        {OneKey("Logo", "Gif", ""), [](const ViewerConfig& c) { return c.logoGif; },
         "rhcorner.gif"},
        {OneKey("HTML", "First", "start.htm"), [](const ViewerConfig& c) { return c.firstPage; },
         "start.htm"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.get(ReadText(c.file)), c.expected) << c.file;
}

TEST(ViewerConfigRead, WindowSize) {
    // Width and height are parsed as integers, with hex accepted, so "0x280" gives 640. Any value
    // that does not parse ("junk", "640px", empty) leaves that one dimension at its default of 2.
    const struct {
        const char* width;
        const char* height;
        int expectedWidth;
        int expectedHeight;
    } cases[] = {
        {"640", "480", 640, 480},
        {"1", "junk", 1, 2},
        {"0x280", "0x1E0", 640, 480},
        {"640px", "", 2, 2},
    };
    for (const auto& c : cases) {
        const ViewerConfig config = ReadText(std::string("[Window]\r\nWidth=") + c.width +
                                             "\r\nHeight=" + c.height + "\r\n");
        EXPECT_EQ(config.width, c.expectedWidth) << c.width;
        EXPECT_EQ(config.height, c.expectedHeight) << c.height;
    }
}

// ---- writing --------------------------------------------------------------

TEST(ViewerConfigWrite, EveryKeyInOrder) {
    // The writer puts a blank line before each section and writes every key in a fixed order, each
    // line ending in CRLF. The Exit button's shown flag has no key. Quotes are removed from bitmap
    // paths, the logo is cut to its name, and a blank first page is written as index.html. The
    // default password goes out as the enciphered sentinel.
    ViewerConfig config;
    config.printing = false;
    config.width = 640;
    config.buttonShown[6] = false;  // Exit has no key: never written
    config.focusBitmap[0] = "\"/pics/back 1.bmp\"";
    config.noFocusBitmap[6] = "/p/\"x\".bmp";
    config.logoGif = "\"C:\\art\\logo.gif\"";
    config.firstPage = "  ";
    const test::ScratchFolder folder;
    MyIniFile ini;
    ini.IniOpen(folder / "LEAFSET.CFG");
    WriteViewerConfig(ini, config);
    ini.IniClose();

    const std::vector<std::string> expected = {
        "", "[Security]", "Compileremail=", "Password=" + EncodeText("Brantok"), "Printing=0",
        "Select=1",
        "", "[Window]", "Caption=Compiled HTML Viewer", "Width=640", "Height=2", "Sizeable=1",
        "", "[Buttons]", "Visible=1", "Back=1", "Forward=1", "Open=1", "Home=1", "Search=1",
        "Print=1",
        "BackFocus=/pics/back 1.bmp", "ForwardFocus=", "OpenFocus=", "HomeFocus=", "SearchFocus=",
        "PrintFocus=", "ExitFocus=",
        "BackNoFocus=", "ForwardNoFocus=", "OpenNoFocus=", "HomeNoFocus=", "SearchNoFocus=",
        "PrintNoFocus=", "ExitNoFocus=/p/x.bmp",
        "BackText=Back", "ForwardText=Forward", "OpenText=Open", "HomeText=Home",
        "SearchText=Search", "PrintText=Print", "ExitText=Exit",
        "", "[Menu]", "Visible=1", "BackText=Back", "ForwardText=Forward", "OpenText=Open",
        "HomeText=Home", "SearchText=Search", "PrintText=Print", "SelectText=Select All",
        "CopyText=Copy to Clipboard", "StopText=Stop Sound", "AboutText=About", "ExitText=Exit",
        "", "[Logo]", "Gif=logo.gif",
        "", "[HTML]", "First=index.html"};
    std::string bytes;
    // Joins the expected lines with CRLF to get the exact bytes the file must hold.
    for (const std::string& line : expected) bytes += line + "\r\n";
    EXPECT_EQ(test::ReadFile(folder / "LEAFSET.CFG"), bytes);
}

// Every field differs from its default except the Exit button's shown flag, which has no key and
// so always reads back as shown. This lets the round trip compare whole configs. The logo is
// already a bare name, so reading does not shorten it.
ViewerConfig NothingDefault() {
    ViewerConfig config;
    config.contactAddress = "author@example.org";
    config.password = "s3cret!";
    config.printing = config.select = config.sizeable = false;
    config.caption = "My Book";
    config.width = 640;
    config.height = 480;
    config.buttonsVisible = config.fullMenu = false;
    for (std::size_t i = 0; i < 7; ++i) {
        const std::string n = std::to_string(i);
        config.buttonShown[i] = i == 6;  // Exit is not written, so it reads as shown
        config.focusBitmap[i] = "/pics/focus" + n + ".bmp";
        config.noFocusBitmap[i] = "/pics/plain" + n + ".bmp";
        config.buttonText[i] = "Button " + n;
    }
    for (std::size_t i = 0; i < config.menuText.size(); ++i)
        config.menuText[i] = "Item " + std::to_string(i);
    config.logoGif = "logo.gif";
    config.firstPage = "start.htm";
    return config;
}

TEST(ViewerConfigWrite, RoundTripThroughTheViewersReader) {
    // The first write, with defaults, creates every key. The second write goes over that file, and
    // the config must read back equal. An equal count of '\n' proves each key was replaced in
    // place. Neither the password nor the address may appear in plain text; the password is stored
    // as its enciphered form.
    const test::ScratchFolder folder;
    const std::string path = folder / "QUILLERY.INI";
    MyIniFile ini;
    ini.IniOpen(path);
    WriteViewerConfig(ini, ViewerConfig{});
    ini.IniClose();
    const std::string first = test::ReadFile(path);

    // Written again over the first file, as the tool does at every save.
    const ViewerConfig config = NothingDefault();
    ini.IniOpen(path);
    WriteViewerConfig(ini, config);
    ini.IniClose();
    EXPECT_EQ(ReadViewerConfig(ProfileReader(path)), config);

    const std::string bytes = test::ReadFile(path);
    // Every key was found and rewritten in place: no line was added.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'),
              std::count(first.begin(), first.end(), '\n'));
    EXPECT_EQ(bytes.find("s3cret!"), std::string::npos);
    EXPECT_EQ(bytes.find("author@example.org"), std::string::npos);
    EXPECT_NE(bytes.find("Password=" + EncodeText("s3cret!") + "\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quillery
