/*
 * Moves ToolSettings to and from a settings file through MyIniFile. Reading runs in four steps:
 * security, viewer look, editor rows and files. Each key falls back to a default when missing.
 * File-box values are checked as they are read, so a bad name stops the read midway. Saving turns
 * the settings into a ViewerConfig with blanks filled by built-in defaults, lets WriteViewerConfig
 * write those keys, adds the Compiler section, and writes the file once at IniClose.
 */
#include "tool/settings/tool_settings.h"

#include <algorithm>
#include <iterator>

#include "build_options.h"
#include "shared/cipher.h"
#include "shared/errors.h"
#include "shared/stored_value.h"
#include "shared/wmiscio.h"
#include "tool/settings/myinifiles.h"
#include "tool/settings/viewer_config_writer.h"

namespace quillery {

namespace {

// Stands for "no password" in the file: LoadSecurity compares the stored enciphered text with its
// encoding, and ViewerPart stores it when no password is required.
constexpr const char* kNoPasswordText = kNoPasswordSentinel;

// Every section SaveSettings writes.
constexpr const char* kSettingsSections[] = {"Security", "Window", "Buttons", "Menu", "Logo", "HTML", "Compiler"};

bool IsBlank(const std::string& s) { return TrimSpaces(s).empty(); }
// Flags are stored as "1" and "0"; ReadFlag treats anything but "1" as off, so "yes" or "true"
// reads as false.
std::string Flag(bool on) { return on ? "1" : "0"; }

// A file box takes no name with a character a file name may not hold.
std::string FileBoxValue(const std::string& name) {
    // Besides being unfit for file names, a '[' together with a ']' would make MyIniFile take the
    // key line for a section header.
    if (name.find_first_of("<>\"[]|") != std::string::npos)
        throw EInvalidFileName("Invalid file name - " + name);
    return name;
}

bool ReadFlag(const MyIniFile& ini, const char* section, const std::string& key, bool fallback) {
    return ini.IniReadString(section, key, Flag(fallback)) == "1";
}

// An enciphered value as the viewer reads it: inside its quotes, if any.
std::string ReadEnciphered(const MyIniFile& ini, const char* key, const std::string& fallback) {
    // Quotes are removed before decoding, so "abc" stored with or without quotes decodes alike.
    return std::string(WithoutSurroundingQuotes(ini.IniReadString("Security", key, fallback)));
}

void LoadSecurity(const MyIniFile& ini, ToolSettings& s) {
    s.contactBox = DecodeText(ReadEnciphered(ini, "Compileremail", EncodeText(DefaultContactShown())));
    const std::string noPassword = EncodeText(kNoPasswordText);
    const std::string password = ReadEnciphered(ini, "Password", noPassword);
    // A missing Password key, or one holding the encoded sentinel, means none is required, and the
    // box keeps the value it already had.
    s.passwordRequired = password != noPassword;
    if (s.passwordRequired) s.passwordBox = DecodeText(password);
    s.printing = ReadFlag(ini, "Security", "Printing", true);
    s.copy = ReadFlag(ini, "Security", "Select", true);
}

void LoadViewerLook(const MyIniFile& ini, ToolSettings& s) {
    s.caption = ini.IniReadString("Window", "Caption", "Quillery Viewer");
    const int width = ini.IniReadInteger("Window", "Width", 2);
    const int height = ini.IniReadInteger("Window", "Height", 2);
    // Width 1 means full screen and 2 means two thirds, whatever Height holds; any other width
    // means pixels, including 0 read from non-numeric text. Width=800 and Height=600 give Pixels
    // with boxes "800" and "600".
    s.sizeMode = width == 1 ? WindowSizeMode::FullScreen
                 : width == 2 ? WindowSizeMode::TwoThirds
                              : WindowSizeMode::Pixels;
    if (s.sizeMode == WindowSizeMode::Pixels) {
        s.widthText = std::to_string(width);
        s.heightText = std::to_string(height);
    }
    s.sizeable = ReadFlag(ini, "Window", "Sizeable", true);
    s.buttonsVisible = ReadFlag(ini, "Buttons", "Visible", true);
    // Indexes by the six-entry buttons array, so only the first six names get a shown flag; the
    // editor loops run over every name.
    for (std::size_t i = 0; i < s.buttons.size(); ++i) s.buttons[i] = ReadFlag(ini, "Buttons", kButtonNames[i], true);
    s.popupMenu = ReadFlag(ini, "Menu", "Visible", true);
    s.recurse = ReadFlag(ini, "Compiler", "Recurse", true);
    s.encrypt = ReadFlag(ini, "Compiler", "Encrypt", false);
}

void LoadEditor(const MyIniFile& ini, ToolSettings& s) {
    for (std::size_t i = 0; i < kButtonNames.size(); ++i)
        s.focusBox[i] = FileBoxValue(ini.IniReadString("Buttons", std::string(kButtonNames[i]) + "Focus", ""));
    for (std::size_t i = 0; i < kButtonNames.size(); ++i)
        s.noFocusBox[i] = FileBoxValue(ini.IniReadString("Buttons", std::string(kButtonNames[i]) + "NoFocus", ""));
    for (std::size_t i = 0; i < kButtonNames.size(); ++i)
        s.buttonText[i] = ini.IniReadString("Buttons", std::string(kButtonNames[i]) + "Text", kButtonNames[i]);
    for (std::size_t i = 0; i < kMenuNames.size(); ++i)
        s.menuText[i] = ini.IniReadString("Menu", std::string(kMenuNames[i]) + "Text", kDefaultMenuTexts[i]);
}

void LoadFiles(const MyIniFile& ini, ToolSettings& s) {
    s.logoBox = FileBoxValue(ini.IniReadString("Logo", "Gif", ""));
    s.firstPage = ini.IniReadString("HTML", "First", kDefaultStartPage);
    s.sourceFolder = ini.IniReadString("Compiler", "Source", "");
    s.exeBox = FileBoxValue(ini.IniReadString("Compiler", "Exe", ""));
}

// The viewer's part of the settings, with the author's blanks filled in.
ViewerConfig ViewerPart(ToolSettings& s) {
    ViewerConfig c;
    // A blank box is saved as the built-in saved contact, not the shown one used as the load
    // fallback.
    c.contactAddress = IsBlank(s.contactBox) ? DefaultContactSaved() : s.contactBox;
    // This also writes the default into the caller's settings, which is why s is not const.
    if (s.passwordRequired && IsBlank(s.passwordBox)) s.passwordBox = DefaultPassword();
    c.password = s.passwordRequired ? s.passwordBox : kNoPasswordText;
    c.printing = s.printing;
    c.select = s.copy;
    c.caption = s.caption;
    c.width = s.sizeMode == WindowSizeMode::FullScreen ? 1
              : s.sizeMode == WindowSizeMode::TwoThirds ? 2
                                                        : IniTextToInteger(s.widthText);
    c.height = s.sizeMode == WindowSizeMode::FullScreen ? 1
               : s.sizeMode == WindowSizeMode::TwoThirds ? 2
                                                         : IniTextToInteger(s.heightText);
    c.sizeable = s.sizeable;
    c.buttonsVisible = s.buttonsVisible;
    for (std::size_t i = 0; i < s.buttons.size(); ++i) c.buttonShown[i] = s.buttons[i];
    c.focusBitmap = s.focusBox;
    c.noFocusBitmap = s.noFocusBox;
    c.buttonText = s.buttonText;
    c.fullMenu = s.popupMenu;
    c.menuText = s.menuText;
    c.logoGif = s.logoBox;
    c.firstPage = s.firstPage;
    return c;
}

}  // namespace

ToolSettings::ToolSettings() : passwordBox(DefaultPassword()) {}

std::string DefaultPassword() { return QUILLERY_DEFAULT_PASSWORD; }
std::string DefaultContactShown() { return QUILLERY_DEFAULT_CONTACT_SHOWN; }
std::string DefaultContactSaved() { return QUILLERY_DEFAULT_CONTACT_SAVED; }

void LoadSettings(const std::string& fileName, ToolSettings& settings) {
    MyIniFile ini;
    ini.IniOpen(fileName);
    ReadSettings(ini, settings);
    // IniClose saves the lines back, creating an empty file when none existed. This happens only
    // when reading threw nothing.
    ini.IniClose();
}

void ReadSettings(const MyIniFile& ini, ToolSettings& settings) {
    LoadSecurity(ini, settings);
    LoadViewerLook(ini, settings);
    LoadEditor(ini, settings);
    LoadFiles(ini, settings);
}

bool HoldsSettings(const MyIniFile& ini) {
    return std::any_of(std::begin(kSettingsSections), std::end(kSettingsSections),
                       [&](const char* section) { return ini.HasSection(section); });
}

void SaveSettings(const std::string& fileName, ToolSettings& settings) {
    MyIniFile ini;
    ini.IniOpen(fileName);
    WriteViewerConfig(ini, ViewerPart(settings));
    ini.IniWriteString("Compiler", "Source", settings.sourceFolder);
    ini.IniWriteString("Compiler", "Exe", StripQuotes(settings.exeBox));
    ini.IniWriteString("Compiler", "Recurse", Flag(settings.recurse));
    ini.IniWriteString("Compiler", "Encrypt", Flag(settings.encrypt));
    ini.IniClose();
}

}  // namespace quillery
