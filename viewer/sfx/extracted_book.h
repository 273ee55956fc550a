#pragma once
// The e-book as extracted for one viewer run: the private folder and the list
// of every file written into it.  Going out of scope cleans everything up.
#include <csignal>
#include <string>
#include <vector>

#include "viewer/sfx/archive_extractor.h"
#include "viewer/sfx/clean_up.h"
#include "viewer/sfx/extraction_folder.h"

namespace quillery {

class ExtractedBook {
public:
    // Makes the extraction folder under `tempFolder` and extracts the archive
    // appended to `executable` into it.
    ExtractedBook(const std::string& executable, const std::string& tempFolder, ArchiveMessages& messages,
                  const volatile std::sig_atomic_t* stop = nullptr)
        : folder_(tempFolder), files_(ExtractArchive(executable, folder_, messages, stop)) {}
    ~ExtractedBook() { CleanUp(folder_, files_); }
    ExtractedBook(const ExtractedBook&) = delete;
    ExtractedBook& operator=(const ExtractedBook&) = delete;

    const ExtractionFolder& Folder() const { return folder_; }
    const std::vector<std::string>& Files() const { return files_; }

private:
    ExtractionFolder folder_;
    std::vector<std::string> files_;
};

}  // namespace quillery
