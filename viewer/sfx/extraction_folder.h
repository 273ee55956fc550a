#pragma once
// The viewer's private extraction folder: made with mkdtemp under the user's
// temporary folder (leafview-XXXXXX, mode 0700) and removed whole, without
// ever following a link, when the object goes.
//
// The folder records its owner: it holds a lock file that the viewer keeps
// locked (flock) for as long as the folder lives.  The lock goes with the
// process, so a folder whose lock is free was left by a viewer that no longer
// runs (killed, or the machine went down) and may be removed by the next one.
#include <string>
#include <string_view>

#include "shared/folder_chain.h"

namespace quillery {

// The name pattern of extraction folders and of the owner's lock file in one.
inline constexpr std::string_view kExtractionFolderPrefix = "leafview-";
inline constexpr std::string_view kOwnerLockName = ".leafview-owner";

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

    // Removes the folder and everything in it, in one walk that opens each
    // folder once; called by the destructor.  The lock is let go last.
    void Remove();

private:
    void RecordOwner();

    std::string parent_;
    std::string name_;
    std::string path_;
    UniqueFd fd_;
    UniqueFd ownerLock_;
};

// Removes everything below the open folder in one walk, never following a
// link.
void RemoveFolderContents(int folderFd);

}  // namespace quillery
