#pragma once
// "Compile HTML Files": settings and file list in, e-book executable out.
#include <string>
#include <vector>

#include "tool/compile/file_list.h"
#include "tool/settings/tool_settings.h"

namespace quillery {

// How the compile talks to the author: message boxes in the window, standard
// error and a fixed answer when run from a terminal.
class CompileUi {
public:
    virtual ~CompileUi() = default;
    virtual void ShowError(const std::string& text) = 0;
    virtual void ShowInformation(const std::string& text) = 0;
    // A warning with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // The hourglass cursor while the compile works.
    virtual void SetBusy(bool busy) = 0;
};

struct CompilePaths {
    std::string toolIniPath;    // QUILLERY.INI, saved after a compile that wrote the book
    // LEAFSET.CFG in the program folder: the book's configuration entry is
    // named after this path, though the file is written in the compile's
    // private folder and never here.
    std::string viewerCfgPath;
    std::string startFolder;    // QUILLBIN.EXE is looked for here first,
    std::string programFolder;  // then beside the bindery program
};

// The paths of a normal run: the settings in the per-user program folder,
// the start folder the current folder, the program folder bindery's own.
CompilePaths DefaultCompilePaths();

// Runs the whole compile.  Returns true when the e-book was written; false
// when the author stopped it or a check failed (the author has been told).
// File errors raise EInOutError or EProcessError.  Temporary files live in a
// private folder that goes with the compile, so a compile that does not
// finish leaves no target, no temporary file and an unchanged settings file;
// the settings are saved to paths.toolIniPath only once the book is written.
// The compile refuses a target that is a file being packed, QUILLBIN.EXE or
// the settings file, and a file too large for the book's local headers.
// `lastDrop` is the most recent drop of files on the window, whose paths the
// list takes back after packing.
bool CompileBook(ToolSettings& settings, FileList& list, const std::vector<std::string>& lastDrop,
                 const CompilePaths& paths, CompileUi& ui);

}  // namespace quillery
