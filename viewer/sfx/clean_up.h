#pragma once
// Deletes what extraction wrote: every listed file, then the folders the
// files stood in, deepest first, while they are empty.
#include <string>
#include <vector>

#include "viewer/sfx/extraction_folder.h"

namespace quillery {

// Errors are ignored; links are never followed.  The extraction folder itself
// stays (the ExtractionFolder removes it, with anything else left in it).
void CleanUp(const ExtractionFolder& folder, const std::vector<std::string>& files);

}  // namespace quillery
