#pragma once
// Extraction folders that an earlier viewer run left behind, because it was
// killed (SIGKILL) or the machine went down before it could clean up.
#include <cstddef>
#include <string>

namespace quillery {

// Removes the `leafview-*` folders directly under `tempFolder` whose owner no
// longer runs, and returns how many it removed.  A folder is taken only when
// it is a real folder (no link is followed), belongs to this user, has mode
// 0700 and holds the owner's lock file, a regular file of this user, that can
// be locked: a live viewer holds that lock for its whole run.  Everything
// else, other users' folders and folders without a lock file included, is
// left alone.  Errors are ignored.
std::size_t RemoveAbandonedExtractionFolders(const std::string& tempFolder);

}  // namespace quillery
