#pragma once
// The target may not be a file the compile reads or keeps: one of the files
// being packed, QUILLBIN.EXE or the settings file.  Files are compared by
// identity (device and inode), so another spelling, a hard link or a symbolic
// link to one of them is found too; a target that does not exist yet is
// compared by its canonical path.
#include <optional>
#include <string>
#include <vector>

#include "tool/compile/book_files.h"

namespace quillery {

// The message for the author when the target is one of those files, else
// nothing.
std::optional<std::string> TargetClash(const std::string& target, const std::vector<BookFile>& packed,
                                       const std::string& quillbin, const std::string& settingsFile);

}  // namespace quillery
