// Bindery's settings: what the window's values become in the settings file
// and what comes back.
#include <gtest/gtest.h>

#include "shared/cipher.h"
#include "shared/errors.h"
#include "test_support.h"
#include "tool/settings/myinifiles.h"
#include "tool/settings/tool_settings.h"

namespace quillery {
namespace {

using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;

// Reads through a separate MyIniFile, so assertions see what reached the file. "<missing>" marks a
// key that is absent.
std::string Stored(const std::string& file, const char* section, const char* key) {
    MyIniFile ini;
    ini.IniOpen(file);
    return ini.IniReadString(section, key, "<missing>");
}

// Takes the settings by value because SaveSettings may rewrite its argument, such as filling blank
// boxes. It loads into default-constructed settings.
ToolSettings RoundTrip(ToolSettings settings, const std::string& file) {
    SaveSettings(file, settings);
    ToolSettings loaded;
    LoadSettings(file, loaded);
    return loaded;
}

// Width "1" or "2" in Pixels mode reads back as FullScreen or TwoThirds. Text keeps only its
// leading digits ("800px" becomes 800, "x" becomes 0). FullScreen and TwoThirds store 1/1 and 2/2
// whatever the boxes hold.
TEST(ToolSettings, WindowSizeChoicesComeBackAsTheViewerReadsThem) {
    ScratchFolder dir;
    const struct {
        WindowSizeMode mode;
        std::string width, height;
        WindowSizeMode expectedMode;
        std::string storedWidth, storedHeight;
    } cases[] = {
        {WindowSizeMode::Pixels, "1", "300", WindowSizeMode::FullScreen, "1", "300"},
        {WindowSizeMode::Pixels, "2", "300", WindowSizeMode::TwoThirds, "2", "300"},
        {WindowSizeMode::Pixels, "640", "480", WindowSizeMode::Pixels, "640", "480"},
        {WindowSizeMode::Pixels, "800px", "x", WindowSizeMode::Pixels, "800", "0"},
        {WindowSizeMode::FullScreen, "640", "480", WindowSizeMode::FullScreen, "1", "1"},
        {WindowSizeMode::TwoThirds, "640", "480", WindowSizeMode::TwoThirds, "2", "2"},
    };
    for (const auto& c : cases) {
        ToolSettings s;
        s.sizeMode = c.mode;
        s.widthText = c.width;
        s.heightText = c.height;
        // Every case saves over the same file, so each check sees only that case's save.
        const ToolSettings back = RoundTrip(s, dir / "q.ini");
        EXPECT_EQ(back.sizeMode, c.expectedMode) << c.width;
        EXPECT_EQ(Stored(dir / "q.ini", "Window", "Width"), c.storedWidth) << c.width;
        EXPECT_EQ(Stored(dir / "q.ini", "Window", "Height"), c.storedHeight) << c.width;
        // Only Pixels mode is expected to give the stored numbers back as the width and height
        // texts.
        if (c.expectedMode == WindowSizeMode::Pixels) {
            EXPECT_EQ(back.widthText, c.storedWidth);
            EXPECT_EQ(back.heightText, c.storedHeight);
        }
    }
}

// Whitespace-only boxes count as blank. SaveSettings fills the caller's own object too, as the
// passwordBox check shows.
TEST(ToolSettings, BlankBoxesAreFilledWithTheDefaults) {
    ScratchFolder dir;
    ToolSettings s;
    s.passwordRequired = true;
    s.passwordBox = "   ";
    s.contactBox = "  ";
    s.firstPage = " ";
    SaveSettings(dir / "q.ini", s);
    EXPECT_EQ(s.passwordBox, DefaultPassword());
    EXPECT_EQ(DefaultPassword().size(), 8u);
    // The contact is compared after DecodeText. Its saved default has 12 characters, while the
    // default shown on a missing file has 11.
    EXPECT_EQ(Stored(dir / "q.ini", "Security", "Password"), EncodeText(DefaultPassword()));
    EXPECT_EQ(DecodeText(Stored(dir / "q.ini", "Security", "Compileremail")), DefaultContactSaved());
    EXPECT_EQ(DefaultContactSaved().size(), 12u);
    EXPECT_EQ(Stored(dir / "q.ini", "HTML", "First"), "index.html");
    // Neither secret stands in the file in plain text.
    EXPECT_EQ(ReadFile(dir / "q.ini").find(DefaultPassword()), std::string::npos);
}

// Without a required password, the Password key holds EncodeText("Brantok") whatever the box says.
// Loading that value clears passwordRequired and leaves the box as it was ("kept").
TEST(ToolSettings, NoPasswordIsTheEncodedSentinel) {
    ScratchFolder dir;
    ToolSettings s;
    s.passwordRequired = false;
    s.passwordBox = "secret";
    SaveSettings(dir / "q.ini", s);
    EXPECT_EQ(Stored(dir / "q.ini", "Security", "Password"), EncodeText("Brantok"));
    ToolSettings back;
    back.passwordBox = "kept";
    LoadSettings(dir / "q.ini", back);
    EXPECT_FALSE(back.passwordRequired);
    EXPECT_EQ(back.passwordBox, "kept");
}

// Surrounding quotes are stripped on save. The logo keeps only its file name even with backslash
// separators, so "C:\Art\globe.gif" becomes "globe.gif". menuText[6] is stored as Menu/SelectText.
TEST(ToolSettings, FileBoxesSaveWithoutQuotesAndTheLogoByNameOnly) {
    ScratchFolder dir;
    ToolSettings s;
    s.logoBox = "\"C:\\Art\\globe.gif\"";
    s.noFocusBox[0] = "\"/home/me/Back Button.bmp\"";
    s.exeBox = "\"/home/me/My Book.exe\"";
    s.menuText[6] = "Mark All";
    SaveSettings(dir / "q.ini", s);
    EXPECT_EQ(Stored(dir / "q.ini", "Logo", "Gif"), "globe.gif");
    EXPECT_EQ(Stored(dir / "q.ini", "Buttons", "BackNoFocus"), "/home/me/Back Button.bmp");
    EXPECT_EQ(Stored(dir / "q.ini", "Compiler", "Exe"), "/home/me/My Book.exe");
    EXPECT_EQ(Stored(dir / "q.ini", "Menu", "SelectText"), "Mark All");
}

// Every field gets a non-default value, and the alternating buttons catch a shift by one index.
TEST(ToolSettings, EverythingComesBack) {
    ScratchFolder dir;
    ToolSettings s;
    s.sourceFolder = "/books/src";
    s.recurse = false;
    s.encrypt = true;
    s.exeBox = "/books/out.exe";
    s.firstPage = "start.htm";
    s.caption = "My Book";
    s.logoBox = "logo.gif";
    s.sizeable = s.buttonsVisible = s.popupMenu = s.printing = s.copy = false;
    s.buttons = {false, true, false, true, false, true};
    s.contactBox = "me@example.org";
    s.passwordRequired = true;
    s.passwordBox = "open sesame";
    // A distinct string per slot makes swapped or shifted slots fail the array comparisons.
    for (std::size_t i = 0; i < 7; ++i) {
        s.focusBox[i] = "/pics/f" + std::to_string(i) + ".bmp";
        s.noFocusBox[i] = "/pics/n" + std::to_string(i) + ".bmp";
        s.buttonText[i] = "B" + std::to_string(i);
    }
    for (std::size_t i = 0; i < 11; ++i) s.menuText[i] = "M" + std::to_string(i);
    const ToolSettings back = RoundTrip(s, dir / "q.ini");
    EXPECT_EQ(back.sourceFolder, s.sourceFolder);
    EXPECT_EQ(back.recurse, s.recurse);
    EXPECT_EQ(back.encrypt, s.encrypt);
    EXPECT_EQ(back.exeBox, s.exeBox);
    EXPECT_EQ(back.firstPage, s.firstPage);
    EXPECT_EQ(back.caption, s.caption);
    EXPECT_EQ(back.logoBox, s.logoBox);
    EXPECT_EQ(back.sizeable, false);
    EXPECT_EQ(back.buttonsVisible, false);
    EXPECT_EQ(back.popupMenu, false);
    EXPECT_EQ(back.printing, false);
    EXPECT_EQ(back.copy, false);
    EXPECT_EQ(back.buttons, s.buttons);
    EXPECT_EQ(back.contactBox, s.contactBox);
    EXPECT_TRUE(back.passwordRequired);
    EXPECT_EQ(back.passwordBox, s.passwordBox);
    EXPECT_EQ(back.focusBox, s.focusBox);
    EXPECT_EQ(back.noFocusBox, s.noFocusBox);
    EXPECT_EQ(back.buttonText, s.buttonText);
    EXPECT_EQ(back.menuText, s.menuText);
}

// Loading a missing file resets every field to its default, overwriting "changed", and writes that
// file.
TEST(ToolSettings, AMissingFileGivesTheDefaultsAndIsCreated) {
    ScratchFolder dir;
    ToolSettings s;
    s.caption = "changed";
    LoadSettings(dir / "new.ini", s);
    EXPECT_EQ(s.caption, "Quillery Viewer");
    EXPECT_EQ(s.contactBox, DefaultContactShown());
    EXPECT_EQ(DefaultContactShown().size(), 11u);
    EXPECT_FALSE(s.passwordRequired);
    EXPECT_EQ(s.sizeMode, WindowSizeMode::TwoThirds);
    EXPECT_EQ(s.firstPage, "index.html");
    EXPECT_TRUE(s.recurse);
    EXPECT_FALSE(s.encrypt);
    EXPECT_TRUE(test::PathExists(dir / "new.ini"));
}

// The '|' in the Gif value makes LoadSettings throw EInvalidFileName. Caption has already been
// applied by then, but First is never reached.
TEST(ToolSettings, AnInvalidFileNameStopsLoadingAtThatKey) {
    ScratchFolder dir;
    WriteFile(dir / "q.ini",
              "\r\n[Window]\r\nCaption=Loaded\r\n[Logo]\r\nGif=bad|name.gif\r\n[HTML]\r\nFirst=later.html\r\n");
    ToolSettings s;
    s.firstPage = "kept.html";
    EXPECT_THROW(LoadSettings(dir / "q.ini", s), EInvalidFileName);
    EXPECT_EQ(s.caption, "Loaded");
    EXPECT_EQ(s.firstPage, "kept.html");
}

// The settings an author might save, touching every kind of key.
ToolSettings GoldenSettings() {
    ToolSettings s;
    s.sourceFolder = "/books/src";
    s.recurse = false;
    s.encrypt = true;
    // Quoted, with a space, to exercise quote stripping in the golden output.
    s.exeBox = "\"/books/My Book.exe\"";
    s.firstPage = "start.htm";
    s.caption = "Golden Book";
    s.logoBox = "/art/globe.gif";
    s.sizeMode = WindowSizeMode::Pixels;
    s.widthText = "640";
    s.heightText = "480";
    s.buttons = {true, false, true, false, true, false};
    s.contactBox = "me@example.org";
    s.passwordRequired = true;
    s.passwordBox = "open sesame";
    s.noFocusBox[0] = "/pics/back.bmp";
    s.focusBox[6] = "/pics/exit.bmp";
    s.menuText[6] = "Mark All";
    return s;
}

// The fixtures were saved by the unit when it still saved the file after
// every single write: one save at the end must give the very same bytes,
// into a new file and over a hand-edited one (odd spellings, keys in the
// wrong section, headers without blank lines between, mixed line ends).
TEST(ToolSettings, SavingOnceGivesTheBytesOfTheUpdateRules) {
    ScratchFolder dir;
    // QUILLERY_FIXTURES is a macro supplied at build time that names the fixtures folder.
    const std::string fixtures = std::string(QUILLERY_FIXTURES) + "/settings/";
    // The fixture is copied so that saving over it leaves the original unchanged.
    WriteFile(dir / "edited.ini", ReadFile(fixtures + "hand-edited.ini"));
    const struct {
        std::string file;
        std::string expected;
    } cases[] = {
        {dir / "fresh.ini", "saved-fresh.ini"},
        {dir / "edited.ini", "saved-over-hand-edited.ini"},
    };
    for (const auto& c : cases) {
        // A fresh watch per case counts only the events of that case's save.
        test::FolderWatch watch(dir.Path());
        ToolSettings s = GoldenSettings();
        SaveSettings(c.file, s);
        EXPECT_EQ(ReadFile(c.file), ReadFile(fixtures + c.expected)) << c.expected;
        // The watch reports bare names, so the folder path and its '/' are cut off:
        // ".../quillery-test-abc123/fresh.ini" becomes "fresh.ini". Exactly one completed write or
        // rename-in is allowed.
        EXPECT_EQ(watch.WritesOf(c.file.substr(dir.Path().size() + 1)), 1) << c.expected;
    }
}

// HoldsSettings judges content only. A single known section is enough, and "[ compiler ]" still
// counts, so section matching ignores case and spaces. Unknown sections, HTML, empty and binary
// text do not count.
TEST(ToolSettings, ASettingsFileIsToldFromOtherFiles) {
    ScratchFolder dir;
    const struct {
        const char* name;
        std::string text;
        bool holdsSettings;
    } cases[] = {
        {"saved by Bindery", ReadFile(std::string(QUILLERY_FIXTURES) + "/settings/saved-fresh.ini"), true},
        {"written by hand", "[ compiler ]\nExe=/b/book.exe\n", true},
        {"one section only", "\r\n[HTML]\r\nFirst=index.html\r\n", true},
        {"an HTML page", "<html><body><p>[Note] see a=b</p></body></html>\r\n", false},
        {"empty", "", false},
        {"garbage", std::string("\x7f" "ELF\0\x01[\xff]=\x02", 11), false},
        {"another program's settings", "[General]\r\nTheme=dark\r\n", false},
    };
    // One file is rewritten for each case, and a new MyIniFile opens it, so no case sees another's
    // text.
    for (const auto& c : cases) {
        WriteFile(dir / "file", c.text);
        MyIniFile ini;
        ini.IniOpen(dir / "file");
        EXPECT_EQ(HoldsSettings(ini), c.holdsSettings) << c.name;
    }
}

}  // namespace
}  // namespace quillery
