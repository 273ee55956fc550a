#pragma once
// Enciphered pages for a compile.  The author's files are never touched: each
// page is enciphered into the compile's private folder, packed from there
// under the page's own name, and the copies go with this object.  An
// interrupted compile therefore cannot leave a page enciphered or lost.
#include <map>
#include <string>
#include <vector>

namespace quillery {

// True for names whose file-name part, in lower case, holds ".htm" anywhere
// (.htm, .html, page.htm.bak).
bool IsHtmlPageName(const std::string& path);

class EncipheredPages {
public:
    // The copies are written into `folder`, a folder only this compile uses.
    explicit EncipheredPages(std::string folder);
    ~EncipheredPages();
    EncipheredPages(const EncipheredPages&) = delete;
    EncipheredPages& operator=(const EncipheredPages&) = delete;

    // Enciphers every page among the paths (files known to exist); throws
    // EInOutError when a page cannot be read or its copy written.
    void EncryptHtmlFiles(const std::vector<std::string>& paths);
    // Where to pack an entry from: its enciphered copy, or the entry itself.
    const std::string& SourceFor(const std::string& entry) const;
    // Removes the enciphered copies (also done when the object goes).
    void RestoreHtmlFiles();

private:
    std::string folder_;
    std::map<std::string, std::string> copies_;
};

}  // namespace quillery
