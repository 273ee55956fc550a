#pragma once
// The files that go into a book, each looked at once before any of them is
// read: the survey finds the files that are missing, whose entry names are
// too long for the viewer or that are too large for a local header, and it
// records what the later steps need of every other file (entry name, size,
// date and identity), so no step looks at the file again.
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace quillery {

struct BookFile {
    std::string path;        // as the file list holds it
    std::string entryName;   // as the archive stores it
    std::uint64_t size = 0;
    std::time_t modified = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

enum class FileProblem { Missing, NameTooLong, TooLarge };

struct FileSurvey {
    std::vector<BookFile> files;  // list order, each entry name once
    // In list order; a path listed twice is named once.
    std::vector<std::pair<FileProblem, std::string>> problems;
    bool Has(FileProblem kind) const;
};

// Bare names and relative paths are taken in `currentFolder`.  An entry
// that is one of the viewer's `pictures` is packed under its bare file name,
// beside LEAFSET.CFG where the viewer looks for it, unless a file of that
// name is already packed there; then (and for a picture the folder's walk
// also listed, so the list holds it twice) under its path as every file is.
FileSurvey SurveyBookFiles(const std::vector<std::string>& entries, const std::string& currentFolder,
                           const std::vector<std::string>& pictures = {});

}  // namespace quillery
