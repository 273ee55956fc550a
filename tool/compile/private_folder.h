#pragma once
// The compile's own folder for its temporary files: the archive, the marker
// entry's file, the viewer configuration file and the enciphered pages.  It is
// made with mkdtemp (mode 0700) under the user's temporary folder, so no
// other user can plant a name in it or read what is written there, and
// nothing of the compile is ever written into the target's folder except the
// finished book.
#include <string>
#include <string_view>

namespace quillery {

class PrivateFolder {
public:
    // Makes the folder; throws EInOutError when it cannot be made.
    explicit PrivateFolder(std::string_view prefix);
    // Removes the folder with every file in it.
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

// Creates a new file for writing that must not exist yet: O_CREAT|O_EXCL|
// O_NOFOLLOW, so neither a planted file nor a link is ever written through.
// Throws EInOutError naming the file.
void WriteNewFile(const std::string& path, std::string_view content);

}  // namespace quillery
