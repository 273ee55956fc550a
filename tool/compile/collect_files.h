#pragma once
// Fills the file list for a compile: the source folder's files, then the
// editor's button bitmaps and the corner logo by their bare file names.
#include "tool/compile/file_list.h"
#include "tool/settings/tool_settings.h"

namespace quillery {

// Adds nothing at all when the source folder box is blank or names no folder.
void CollectFiles(const ToolSettings& settings, FileList& list);

}  // namespace quillery
