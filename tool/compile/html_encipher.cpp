/*
 * Enciphers HTML pages into numbered copies in the compile's private folder and maps each page
 * path to its copy. The map is keyed by the exact path string, so the same page spelled two ways
 * gets two copies.
 */
#include "tool/compile/html_encipher.h"

#include <unistd.h>

#include <utility>

#include "shared/cipher.h"
#include "shared/wmiscio.h"

namespace quillery {

bool IsHtmlPageName(const std::string& path) {
    return LowerAscii(ExtractFileName(path)).find(".htm") != std::string::npos;
}

EncipheredPages::EncipheredPages(std::string folder) : folder_(std::move(folder)) {}

EncipheredPages::~EncipheredPages() { RestoreHtmlFiles(); }

void EncipheredPages::EncryptHtmlFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (!IsHtmlPageName(path) || copies_.count(path)) continue;
        const std::string copy = folder_ + "/page-" + std::to_string(copies_.size());
        // The copy is recorded before enciphering, so a copy half-written when EncipherFile throws
        // is still removed by RestoreHtmlFiles.
        copies_.emplace(path, copy);
        EncipherFile(path, copy);
    }
}

const std::string& EncipheredPages::SourceFor(const std::string& entry) const {
    const auto it = copies_.find(entry);
    return it == copies_.end() ? entry : it->second;
}

void EncipheredPages::RestoreHtmlFiles() {
    for (const auto& [entry, copy] : copies_) ::unlink(copy.c_str());
    copies_.clear();
}

}  // namespace quillery
