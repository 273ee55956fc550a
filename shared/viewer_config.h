#pragma once
// LEAFSET.CFG: every choice the author made about how the viewer looks and
// behaves.  Bindery writes it (and QUILLERY.INI) with every key, in this
// order; the viewer reads it with a default for each missing key.
#include <array>
#include <string>

#include "shared/profile_reader.h"

namespace quillery {

// The seven tool bar buttons, in tool bar order.
inline constexpr std::array<const char*, 7> kButtonNames = {
    "Back", "Forward", "Open", "Home", "Search", "Print", "Exit"};
// The pop-up menu items, in the order of their text keys.
inline constexpr std::array<const char*, 11> kMenuNames = {
    "Back", "Forward", "Open", "Home", "Search", "Print", "Select", "Copy", "Stop", "About", "Exit"};
inline constexpr std::array<const char*, 11> kDefaultMenuTexts = {
    "Back", "Forward", "Open", "Home", "Search", "Print", "Select All", "Copy to Clipboard",
    "Stop Sound", "About", "Exit"};

// The password value that means "no password".
inline constexpr const char* kNoPasswordSentinel = "Brantok";
inline constexpr const char* kDefaultCaption = "Compiled HTML Viewer";
inline constexpr const char* kDefaultStartPage = "index.html";
inline constexpr std::size_t kMaxCaptionLength = 255;

// Values as the viewer uses them: deciphered, defaults applied, flags decided.
struct ViewerConfig {
    // Security
    std::string contactAddress;                      // plain text
    std::string password = kNoPasswordSentinel;     // plain text
    bool printing = true;
    bool select = true;
    // Window
    std::string caption = kDefaultCaption;
    int width = 2;   // 1 full screen, 2 two thirds, else pixels
    int height = 2;
    bool sizeable = true;
    // Buttons
    bool buttonsVisible = true;
    std::array<bool, 7> buttonShown = {true, true, true, true, true, true, true};
    std::array<std::string, 7> focusBitmap;    // file paths as written
    std::array<std::string, 7> noFocusBitmap;
    std::array<std::string, 7> buttonText = {"Back", "Forward", "Open", "Home",
                                             "Search", "Print", "Exit"};
    // Menu
    bool fullMenu = true;
    std::array<std::string, 11> menuText = {
        "Back", "Forward", "Open", "Home", "Search", "Print", "Select All",
        "Copy to Clipboard", "Stop Sound", "About", "Exit"};
    // Logo and start page
    std::string logoGif = "rhcorner.gif";  // file-name part only
    std::string firstPage = kDefaultStartPage;

    bool PasswordRequired() const { return password != kNoPasswordSentinel; }
    bool operator==(const ViewerConfig&) const = default;
};

// Reads every key the viewer uses, each with its default.
ViewerConfig ReadViewerConfig(const ProfileReader& profile);

}  // namespace quillery
