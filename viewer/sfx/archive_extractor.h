#pragma once
// Extraction of the ZIP archive appended to the viewer's own executable.
#include <csignal>
#include <string>
#include <vector>

#include "viewer/sfx/extraction_folder.h"

namespace quillery {

// Where extraction reports its failures: the viewer shows plain message boxes,
// tests record them.
class ArchiveMessages {
public:
    virtual ~ArchiveMessages() = default;
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
};

inline constexpr const char* kArchiveErrorCaption = "Archive error..";
inline constexpr const char* kErrorFindingArchive = "Error finding attached archive.";
inline constexpr const char* kErrorRetrievingName = "Error retreiving filename.";
inline constexpr const char* kErrorClosingCaption = "Error Closing...";

// Reads, decoding and writes go in pieces of at most this size.
inline constexpr std::size_t kCopyBufferSize = 32768;

// The most folders one book may make.  A few hundred bytes of archive can
// name a hundred nested folders, so without a bound a small book could fill
// the temporary folder with millions of them.
inline constexpr std::size_t kMaxBookFolders = 100'000;

// Finds the archive in `executable` (first occurrence of the archive
// signature), walks its local headers and writes every entry below `folder`,
// never outside it.  Returns the full path of every entry written, in archive
// order (the extracted-file list).  Extraction stops between pieces when
// `stop` becomes non-zero (a termination signal arrived).  Once `folderLimit`
// folders have been made, an entry that needs another one is skipped like
// any other entry that cannot be written: it is neither written nor listed.
std::vector<std::string> ExtractArchive(const std::string& executable, const ExtractionFolder& folder,
                                        ArchiveMessages& messages,
                                        const volatile std::sig_atomic_t* stop = nullptr,
                                        std::size_t folderLimit = kMaxBookFolders);

// The entry's path relative to the extraction folder, or empty when the entry
// must be skipped (absolute, "..", empty file name, the folder's own lock
// file).  The configuration file goes to the folder itself whatever folder
// the archive stores it in.
std::string EntryTargetName(const std::string& entryName);

}  // namespace quillery
