#pragma once
// Fills the file list for a compile: the source folder's files, then the
// editor's button pictures and the corner logo.
#include <string>
#include <vector>

#include "tool/compile/file_list.h"
#include "tool/settings/tool_settings.h"

namespace quillery {

// The viewer's pictures as the file list holds them, in the order Back ..
// Exit of the non-focused boxes, the focused boxes, then the logo.  A name
// chosen with its folder (it holds a '/') stays the path the author picked;
// any other name is the bare file name, taken in the program folder.  Blank
// boxes give nothing.
std::vector<std::string> ViewerPictures(const ToolSettings& settings);

// Adds nothing at all when the source folder box is blank.  Returns why the
// source folder cannot give the book its files (the message names the
// folder), or an empty text when it was collected: a folder that does not
// exist, is not a folder, cannot be read (or one below it cannot) or holds
// no files adds nothing to the list.
std::string CollectFiles(const ToolSettings& settings, FileList& list);

}  // namespace quillery
