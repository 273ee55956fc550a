/*
 * Writes a ViewerConfig into an INI file through MyIniFile, one helper per section, called in the
 * order Security, Window, Buttons, Menu, then the Logo and HTML keys. Booleans go out as the
 * strings "1" and "0", and bitmap and logo paths have their quotes stripped before writing.
 */
#include "tool/settings/viewer_config_writer.h"

#include "shared/cipher.h"
#include "shared/stored_value.h"
#include "shared/wmiscio.h"

namespace quillery {

namespace {

// Back to Print: the Exit button has no check box in the tool.
constexpr std::size_t kButtonsWithFlag = 6;

// Boolean keys are stored as text through IniWriteString, not through IniWriteInteger.
const char* Flag(bool on) { return on ? "1" : "0"; }

void WriteSecurity(MyIniFile& ini, const ViewerConfig& config) {
    // Enciphered, and quoted when a reader would cut their ends.
    ini.IniWriteString("Security", "Compileremail", QuotedWhereNeeded(EncodeText(config.contactAddress)));
    ini.IniWriteString("Security", "Password", QuotedWhereNeeded(EncodeText(config.password)));
    ini.IniWriteString("Security", "Printing", Flag(config.printing));
    ini.IniWriteString("Security", "Select", Flag(config.select));
}

void WriteWindow(MyIniFile& ini, const ViewerConfig& config) {
    ini.IniWriteString("Window", "Caption", config.caption);
    ini.IniWriteInteger("Window", "Width", config.width);
    ini.IniWriteInteger("Window", "Height", config.height);
    ini.IniWriteString("Window", "Sizeable", Flag(config.sizeable));
}

void WriteButtons(MyIniFile& ini, const ViewerConfig& config) {
    ini.IniWriteString("Buttons", "Visible", Flag(config.buttonsVisible));
    // Only the first six names get a shown flag; the bitmap and text loops below cover every entry
    // of kButtonNames.
    for (std::size_t i = 0; i < kButtonsWithFlag; ++i)
        ini.IniWriteString("Buttons", kButtonNames[i], Flag(config.buttonShown[i]));
    // Keys are built from the button's name, so a button named X gets "XFocus", "XNoFocus" and
    // "XText".
    for (std::size_t i = 0; i < kButtonNames.size(); ++i)
        ini.IniWriteString("Buttons", std::string(kButtonNames[i]) + "Focus",
                           StripQuotes(config.focusBitmap[i]));
    for (std::size_t i = 0; i < kButtonNames.size(); ++i)
        ini.IniWriteString("Buttons", std::string(kButtonNames[i]) + "NoFocus",
                           StripQuotes(config.noFocusBitmap[i]));
    for (std::size_t i = 0; i < kButtonNames.size(); ++i)
        ini.IniWriteString("Buttons", std::string(kButtonNames[i]) + "Text", config.buttonText[i]);
}

void WriteMenu(MyIniFile& ini, const ViewerConfig& config) {
    ini.IniWriteString("Menu", "Visible", Flag(config.fullMenu));
    for (std::size_t i = 0; i < kMenuNames.size(); ++i)
        ini.IniWriteString("Menu", std::string(kMenuNames[i]) + "Text", config.menuText[i]);
}

}  // namespace

void WriteViewerConfig(MyIniFile& ini, const ViewerConfig& config) {
    WriteSecurity(ini, config);
    WriteWindow(ini, config);
    WriteButtons(ini, config);
    WriteMenu(ini, config);
    // Only the logo's file name is written, its folder part dropped after any quotes are removed.
    ini.IniWriteString("Logo", "Gif", ExtractFileName(StripQuotes(config.logoGif)));
    // An empty or all-space start page is written as kDefaultStartPage; any other text is written
    // as given, untrimmed.
    const bool noStartPage = TrimSpaces(config.firstPage).empty();
    ini.IniWriteString("HTML", "First", noStartPage ? kDefaultStartPage : config.firstPage);
}

}  // namespace quillery
