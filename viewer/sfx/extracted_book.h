#pragma once
// The e-book as extracted for one viewer run: the private folder and the list
// of every file written into it.  Going out of scope removes the folder with
// everything in it.
#include <csignal>
#include <string>
#include <vector>

#include "viewer/sfx/archive_extractor.h"
#include "viewer/sfx/extraction_folder.h"

namespace quillery {

class ExtractedBook {
public:
    // Removes what earlier, killed runs left under `tempFolder`, makes the
    // extraction folder there and extracts the archive appended to
    // `executable` into it.
    ExtractedBook(const std::string& executable, const std::string& tempFolder, ArchiveMessages& messages,
                  const volatile std::sig_atomic_t* stop = nullptr);
    ~ExtractedBook();
    ExtractedBook(const ExtractedBook&) = delete;
    ExtractedBook& operator=(const ExtractedBook&) = delete;

    const ExtractionFolder& Folder() const { return folder_; }
    const std::vector<std::string>& Files() const { return files_; }

    // Removes the folder of the book that lives now, if any, at once.  For
    // the paths that end the process without unwinding the stack (the
    // display went away); the book's own removal then finds nothing to do.
    static void RemoveLiveBookNow();

private:
    ExtractionFolder folder_;
    std::vector<std::string> files_;
    ExtractedBook* outer_ = nullptr;
};

}  // namespace quillery
