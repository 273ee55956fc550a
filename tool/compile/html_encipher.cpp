#include "tool/compile/html_encipher.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shared/cipher.h"
#include "shared/errors.h"
#include "shared/wmiscio.h"

namespace quillery {

bool IsHtmlPageName(const std::string& path) {
    return LowerAscii(ExtractFileName(path)).find(".htm") != std::string::npos;
}

EncipheredPages::EncipheredPages() {
    std::string pattern = GetTempFolder() + "bindery-pages-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw EInOutError("Cannot make a temporary folder in " + GetTempFolder() + " (" + std::strerror(errno) + ")");
    folder_ = pattern;
}

EncipheredPages::~EncipheredPages() {
    RestoreHtmlFiles();
    ::rmdir(folder_.c_str());
}

void EncipheredPages::EncryptHtmlFiles(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        if (!IsHtmlPageName(entry) || !IsRegularFile(entry) || copies_.count(entry)) continue;
        const std::string copy = folder_ + "/" + std::to_string(copies_.size());
        copies_.emplace(entry, copy);
        EncipherFile(entry, copy);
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
