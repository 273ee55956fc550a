#pragma once
// The viewer's private extraction folder: made with mkdtemp under the user's
// temporary folder (leafview-XXXXXX, mode 0700) and removed whole, without
// ever following a link, when the object goes.
#include <string>

#include "shared/folder_chain.h"

namespace quillery {

class ExtractionFolder {
public:
    // Makes the folder under `tempFolder` (GetTempFolder() by default).
    // Throws EInOutError when it cannot be made.
    explicit ExtractionFolder(const std::string& tempFolder);
    ExtractionFolder();
    ~ExtractionFolder();
    ExtractionFolder(const ExtractionFolder&) = delete;
    ExtractionFolder& operator=(const ExtractionFolder&) = delete;

    // Full path with a trailing '/'.
    const std::string& Path() const { return path_; }
    // Open handle of the folder; every entry is made relative to it.
    int Fd() const { return fd_.get(); }

    // Removes the folder and everything left in it; called by the destructor.
    void Remove();

private:
    std::string parent_;
    std::string name_;
    std::string path_;
    UniqueFd fd_;
};

// Removes everything below the open folder, never following a link.
void RemoveFolderContents(int folderFd);

}  // namespace quillery
