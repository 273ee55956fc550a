/*
 * Builds a ViewerConfig from a loaded profile: the Security, Window, Buttons and Menu parts are
 * filled in turn, each key read with a default, then the logo and start page are set. Captions,
 * button texts and menu texts are cut to kMaxCaptionLength characters, and the two Security
 * strings pass through DecodeText after reading.
 */
#include "shared/viewer_config.h"

#include "shared/cipher.h"
#include "shared/wmiscio.h"

namespace quillery {

namespace {

constexpr const char* kDefaultLogo = "rhcorner.gif";

std::string Cut(std::string text) {
    if (text.size() > kMaxCaptionLength) text.resize(kMaxCaptionLength);
    return text;
}

// Flags that are off unless the value is exactly "1".
bool OnlyOneIsOn(const ProfileReader& profile, const char* section, const std::string& key) {
    // A missing key reads as "1" and so is on; a present key is on only when exactly "1", so "yes"
    // or "2" turns it off.
    return profile.ReadString(section, key, "1") == "1";
}

// Flags that are on unless the value is exactly "0".
bool AllButZeroIsOn(const ProfileReader& profile, const char* section, const std::string& key) {
    // A missing key is on, and so is any value but "0", such as "false".
    return profile.ReadString(section, key, "1") != "0";
}

void ReadSecurity(const ProfileReader& profile, ViewerConfig& config) {
    config.contactAddress = DecodeText(profile.ReadString("Security", "Compileremail", ""));
    // A missing password reads as the enciphered sentinel: no prompt.
    config.password =
        DecodeText(profile.ReadString("Security", "Password", EncodeText(kNoPasswordSentinel)));
    config.printing = OnlyOneIsOn(profile, "Security", "Printing");
    config.select = OnlyOneIsOn(profile, "Security", "Select");
}

void ReadWindow(const ProfileReader& profile, ViewerConfig& config) {
    config.caption = Cut(profile.ReadString("Window", "Caption", kDefaultCaption));
    // Code 2 is also what a value that is not a valid integer reads as, since ReadInteger then
    // yields the default.
    config.width = profile.ReadInteger("Window", "Width", 2);
    config.height = profile.ReadInteger("Window", "Height", 2);
    config.sizeable = AllButZeroIsOn(profile, "Window", "Sizeable");
}

void ReadButtons(const ProfileReader& profile, ViewerConfig& config) {
    config.buttonsVisible = OnlyOneIsOn(profile, "Buttons", "Visible");
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        // Each button gives four keys, for index 0 Back, BackFocus, BackNoFocus and BackText; the
        // text defaults to the name itself.
        const std::string name = kButtonNames[i];
        config.buttonShown[i] = OnlyOneIsOn(profile, "Buttons", name);
        config.focusBitmap[i] = profile.ReadString("Buttons", name + "Focus", "");
        config.noFocusBitmap[i] = profile.ReadString("Buttons", name + "NoFocus", "");
        config.buttonText[i] = Cut(profile.ReadString("Buttons", name + "Text", name));
    }
}

void ReadMenu(const ProfileReader& profile, ViewerConfig& config) {
    config.fullMenu = AllButZeroIsOn(profile, "Menu", "Visible");
    // kMenuNames and kDefaultMenuTexts are read by the same index, so key SelectText defaults to
    // "Select All".
    for (std::size_t i = 0; i < kMenuNames.size(); ++i)
        config.menuText[i] = Cut(
            profile.ReadString("Menu", std::string(kMenuNames[i]) + "Text", kDefaultMenuTexts[i]));
}

}  // namespace

ViewerConfig ReadViewerConfig(const ProfileReader& profile) {
    ViewerConfig config;
    ReadSecurity(profile, config);
    ReadWindow(profile, config);
    ReadButtons(profile, config);
    ReadMenu(profile, config);
    // Only the file-name part counts: the logo is looked up in the
    // extraction folder, never along a path the file names.
    const std::string logo = TrimSpaces(ExtractFileName(profile.ReadString("Logo", "Gif", "")));
    // "images\logo.gif" becomes "logo.gif"; a name ending in a separator leaves nothing, and the
    // default logo is used.
    config.logoGif = logo.empty() ? kDefaultLogo : logo;
    config.firstPage = profile.ReadString("HTML", "First", kDefaultStartPage);
    return config;
}

}  // namespace quillery
