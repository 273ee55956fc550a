#pragma once
// Small helpers shared by the tests: scratch folders and whole-file I/O.
#include <string>

namespace quillery::test {

// A fresh private folder under $TMPDIR (or /tmp), removed with everything in
// it when the object goes.  Path() ends without '/'.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool PathExists(const std::string& path);

}  // namespace quillery::test
