#include "viewer/sfx/extracted_book.h"

#include <utility>

#include "viewer/sfx/abandoned_folders.h"

namespace quillery {

namespace {

// The book that lives now; a process shows one book at a time.
ExtractedBook* liveBook = nullptr;

// Runs before the folder is made, so this run's own folder is never a
// candidate.
const std::string& AfterSweeping(const std::string& tempFolder) {
    RemoveAbandonedExtractionFolders(tempFolder);
    return tempFolder;
}

}  // namespace

ExtractedBook::ExtractedBook(const std::string& executable, const std::string& tempFolder,
                             ArchiveMessages& messages, const volatile std::sig_atomic_t* stop)
    : folder_(AfterSweeping(tempFolder)), outer_(std::exchange(liveBook, this)) {
    files_ = ExtractArchive(executable, folder_, messages, stop);
}

ExtractedBook::~ExtractedBook() {
    liveBook = outer_;
    folder_.Remove();
}

void ExtractedBook::RemoveLiveBookNow() {
    if (liveBook) liveBook->folder_.Remove();
}

}  // namespace quillery
