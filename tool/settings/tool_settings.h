#pragma once
// Everything Bindery's windows hold, as the author set it: the main window's
// three panels and the button and menu editor.  LoadSettings and SaveSettings
// move it to and from a settings file (QUILLERY.INI, and LEAFSET.CFG at every
// compile) through the settings file unit.
#include <array>
#include <string>

#include "shared/viewer_config.h"

namespace quillery {

class MyIniFile;

enum class WindowSizeMode { FullScreen, TwoThirds, Pixels };

struct ToolSettings {
    // FILES panel
    std::string sourceFolder;            // "Compile Directory and Contents"
    bool recurse = true;                 // "Recurse Directories"
    bool encrypt = false;                // "Encrypt HTML"
    std::string exeBox;                  // "Compiled HTML EXE File Name"
    std::string firstPage = "index.html";  // "Start HTML File Name"
    // VIEWER panel
    std::string caption = "Compiled HTML Viewer";
    std::string logoBox;                 // "Animated Gif for Corner Logo (48 x 36)"
    WindowSizeMode sizeMode = WindowSizeMode::TwoThirds;
    std::string widthText = "600";
    std::string heightText = "400";
    bool sizeable = true;
    bool buttonsVisible = true;          // "Enable Button Panel and Logo"
    bool popupMenu = true;               // "Enable Pop-Up Menu"
    bool printing = true;                // "Enable Printing"
    bool copy = true;                    // "Enable Copy to Clipboard"
    std::array<bool, 6> buttons = {true, true, true, true, true, true};  // Back .. Print
    // SECURITY panel
    std::string contactBox;              // "Email or Website Address"
    bool passwordRequired = false;       // "Viewer requires Password"
    std::string passwordBox;             // starts as the default password
    // Button and menu editor, rows Back .. Exit
    std::array<std::string, 7> noFocusBox;
    std::array<std::string, 7> focusBox;
    std::array<std::string, 7> buttonText = {"Back", "Forward", "Open", "Home", "Search", "Print", "Exit"};
    std::array<std::string, 11> menuText = {
        "Back", "Forward", "Open", "Home", "Search", "Print", "Select All",
        "Copy to Clipboard", "Stop Sound", "About", "Exit"};

    ToolSettings();
};

// The built-in texts (build options; see CMakeLists.txt).
std::string DefaultPassword();
std::string DefaultContactShown();
std::string DefaultContactSaved();

// Fills `settings` from the file (a missing key keeps its documented
// default) and writes the file back.  A file-box name holding one of
// < > " [ ] | raises EInvalidFileName at that key; later keys keep the values
// `settings` had.
void LoadSettings(const std::string& fileName, ToolSettings& settings);

// The same reading from a file already open, without writing it back.
void ReadSettings(const MyIniFile& ini, ToolSettings& settings);

// True when the file holds at least one of the sections Bindery writes, which
// is what tells a settings file from any other file.
bool HoldsSettings(const MyIniFile& ini);

// Writes every key in the viewer's order and then the Compiler section, and
// saves the file once.  With "Viewer requires Password" ticked and a blank
// password box, the default password is written and put into the box.  Throws
// EFCreateError when the file cannot be written.
void SaveSettings(const std::string& fileName, ToolSettings& settings);

}  // namespace quillery
