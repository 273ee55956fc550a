#pragma once
// Writing the e-book executable: the marker entry's file, the stub out of
// QUILLBIN.EXE, and the archive appended to it.
#include <string>

#include "tool/compile/compile_pipeline.h"

namespace quillery {

// 1024 filler bytes followed by the two notice lines, no line ends.
std::string MarkerFileContent();
// Writes the marker as a new file; never through an existing file or link.
void WriteMarkerFile(const std::string& path);

// QUILLBIN.EXE in the start folder, else beside the bindery program; throws
// EProcessError naming both places when it is in neither.
std::string FindQuillbin(const CompilePaths& paths);

// Writes the target as the stub (from the second stub signature of
// `quillbin` to its end) followed by the whole archive.  The target appears
// only when it is complete: it is written under a new temporary name in its
// folder (made with O_EXCL, so nothing planted is written through) and
// renamed over the target.  Throws EProcessError when QUILLBIN.EXE holds no stub,
// EInOutError when a file cannot be read or written.
void BuildTarget(const std::string& quillbin, const std::string& archive, const std::string& target);

}  // namespace quillery
