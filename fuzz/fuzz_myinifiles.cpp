// Feeds arbitrary bytes to Bindery's settings file unit as a file on disk:
// open, read, tell whether it is a settings file and read all its settings
// as a compile from a terminal does, write one key, close.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "shared/errors.h"
#include "tool/settings/myinifiles.h"
#include "tool/settings/tool_settings.h"

namespace {

// One private folder for the whole run, removed at exit.
struct FuzzFolder {
    std::string path;
    std::string file;
    FuzzFolder() {
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-myinifiles-XXXXXX";
        if (!::mkdtemp(path.data())) __builtin_trap();
        file = path + "/QUILLERY.INI";
    }
    ~FuzzFolder() {
        std::remove(file.c_str());
        ::rmdir(path.c_str());
    }
};

const FuzzFolder& Folder() {
    static const FuzzFolder folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& file = Folder().file;
    {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (!f) __builtin_trap();
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    quillery::MyIniFile ini;
    ini.IniOpen(file);
    ini.IniReadString("Window", "Caption", "dflt");
    ini.IniReadString("Menu", "BackText", "");
    ini.IniReadInteger("Window", "Width", 2);
    if (quillery::HoldsSettings(ini)) {
        quillery::ToolSettings settings;
        try {
            quillery::ReadSettings(ini, settings);
        } catch (const quillery::EInvalidFileName&) {
            // A file box refuses a name with < > " [ ] |; reading stops there.
        }
    }
    ini.IniWriteString("Buttons", "BackText", "Back");
    if (ini.IniReadString("Buttons", "BackText", "") != "Back") __builtin_trap();
    ini.IniClose();
    std::remove(file.c_str());
    return 0;
}
