#include "tool/compile/compile_pipeline.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <optional>
#include <string_view>

#include "shared/ebook_layout.h"
#include "shared/errors.h"
#include "shared/wmiscio.h"
#include "tool/compile/book_files.h"
#include "tool/compile/collect_files.h"
#include "tool/compile/ebook_writer.h"
#include "tool/compile/html_encipher.h"
#include "tool/compile/parallel_deflate.h"
#include "tool/compile/private_folder.h"
#include "tool/compile/target_checks.h"
#include "tool/compile/zip_writer.h"

namespace quillery {

namespace {

constexpr const char* kNoTarget = "Please specify a target EXE file name to create";
constexpr const char* kNotExe = "Target file to create must be an EXE file name";
constexpr const char* kFileNotFound = "File not found - ";
constexpr const char* kNameTooLong = "File name too long for an e-book - ";
constexpr const char* kContinue = "Files were missing. Do you want to contunue Yes/No";
constexpr const char* kCompiled = "HTML files compiled - ";
constexpr const char* kNoFiles = "No files to compile - name a source folder or drop files on the window";
constexpr std::string_view kWorkFolderPrefix = "bindery-";

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

class BusyCursor {
public:
    explicit BusyCursor(CompileUi& ui) : ui_(ui) { ui_.SetBusy(true); }
    ~BusyCursor() { ui_.SetBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    CompileUi& ui_;
};

// The target path, or nothing after telling the author what is wrong.
std::optional<std::string> CheckedTarget(const ToolSettings& settings, CompileUi& ui) {
    if (TrimSpaces(settings.exeBox).empty()) {
        ui.ShowError(kNoTarget);
        return std::nullopt;
    }
    if (UpperAscii(settings.exeBox).find(".EXE") == std::string::npos) {
        ui.ShowError(kNotExe);
        return std::nullopt;
    }
    return StripQuotes(settings.exeBox);
}

// Said before any work is done, rather than when the book is written at the
// end.
void RequireTargetFolder(const std::string& target) {
    const std::string folder = FolderOf(target);
    if (!FolderExists(folder.empty() ? "." : folder))
        throw EInOutError("Cannot create " + target + ": its folder does not exist");
}

// Tells the author of every file that cannot go into the book.  A file too
// large stops the compile; with missing files (or names too long) the author
// decides.
bool AcceptFiles(const FileSurvey& survey, CompileUi& ui) {
    for (const auto& [problem, path] : survey.problems) {
        if (problem == FileProblem::Missing) ui.ShowInformation(kFileNotFound + path);
        else if (problem == FileProblem::NameTooLong) ui.ShowInformation(kNameTooLong + path);
        else ui.ShowError(TooLargeMessage(path));
    }
    if (survey.Has(FileProblem::TooLarge)) return false;
    return survey.problems.empty() || ui.AskYesNo(kContinue);
}

void PackContent(ZipWriter& zip, const std::vector<BookFile>& files, bool encrypt, const PrivateFolder& work) {
    EncipheredPages pages(work.Path());
    std::vector<std::string> paths;
    for (const BookFile& file : files) paths.push_back(file.path);
    if (encrypt) pages.EncryptHtmlFiles(paths);
    std::vector<DeflateSource> sources;
    for (const BookFile& file : files) sources.push_back({pages.SourceFor(file.path), file.size});
    DeflatePipeline deflater(sources);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const DeflatedFile deflated = deflater.Take(i);
        const BookFile& file = files[i];
        if (!deflated.error.empty()) throw EInOutError(deflated.error);
        if (deflated.streamYourself) zip.AddFile(sources[i].path, file.entryName, file.modified);
        else zip.AddDeflated(file.path, file.entryName, deflated.data, deflated.crc, deflated.size, file.modified);
    }
    pages.RestoreHtmlFiles();
}

// The archive, written in the compile's private folder: the marker entry
// first, the book's files, then the viewer configuration.  The marker and the
// configuration keep the entry names they have always had (the marker's
// beside the target, LEAFSET.CFG's in the program folder), though neither
// file is ever written there.
void PackBook(const PrivateFolder& work, const std::vector<BookFile>& files, ToolSettings& settings,
              const std::string& markerName, const std::string& configName) {
    const std::string marker = work.File(kMarkerEntryName);
    const std::string config = work.File(kViewerConfigName);
    WriteMarkerFile(marker);
    SaveSettings(config, settings);
    const std::time_t now = std::time(nullptr);
    ZipWriter zip(work.File(kTempArchiveName));
    zip.AddFile(marker, markerName, now);
    PackContent(zip, files, settings.encrypt, work);
    zip.AddFile(config, configName, now);
    zip.Close();
}

// Puts the entries back into the list, each once, however the compile ended.
void RefillList(FileList& list, const std::vector<std::string>& kept, const std::vector<std::string>& lastDrop) {
    list.Clear();
    for (const std::string& path : lastDrop) list.AddUnique(path);
    for (const std::string& entry : kept) list.AddUnique(entry);
}

// True when one of the entries holds the start page's name.
bool HoldsStartPage(const std::vector<std::string>& kept, const std::string& startPage) {
    return !startPage.empty() && std::any_of(kept.begin(), kept.end(), [&](const std::string& entry) {
               return entry.find(startPage) != std::string::npos;
           });
}

std::string StartPageWarning(const std::string& startPage) {
    return "** Warning **\rSpecified start file - " + startPage + " wasn't found.\r" +
           "Viewer must now have the start filename passed\ras a command line parameter.\r";
}

}  // namespace

CompilePaths DefaultCompilePaths() {
    CompilePaths paths;
    const std::string folder = GetWindowsFolder() + "/";
    paths.toolIniPath = folder + std::string(kToolSettingsName);
    paths.viewerCfgPath = folder + std::string(kViewerConfigName);
    paths.startFolder = CurrentFolder();
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    paths.programFolder = n > 0 ? FolderOf(std::string(self, static_cast<std::size_t>(n))) : paths.startFolder;
    if (paths.programFolder.size() > 1 && paths.programFolder.back() == '/') paths.programFolder.pop_back();
    return paths;
}

namespace {

struct CompileJob {
    ToolSettings& settings;
    const CompilePaths& paths;
    std::string target;
    std::string quillbin;
    std::string here;  // the current folder, where bare names are taken
};

// Everything after the collection: the checks of the listed files, packing
// and the book itself.  True when the book was written.
bool CompileCollected(CompileJob& job, const std::vector<std::string>& kept, CompileUi& ui) {
    if (kept.empty()) {
        ui.ShowError(kNoFiles);
        return false;
    }
    const FileSurvey survey = SurveyBookFiles(kept, job.here, ViewerPictures(job.settings));
    if (const auto clash = TargetClash(job.target, survey.files, job.quillbin, job.paths.toolIniPath)) {
        ui.ShowError(*clash);
        return false;
    }
    if (!AcceptFiles(survey, ui)) return false;

    const PrivateFolder work(kWorkFolderPrefix);
    PackBook(work, survey.files, job.settings,
             EntryNameForPath(FolderOf(job.target) + std::string(kMarkerEntryName), job.here),
             EntryNameForPath(job.paths.viewerCfgPath, job.here));
    const std::string startPage = TrimSpaces(job.settings.firstPage);
    if (!HoldsStartPage(kept, startPage)) ui.ShowInformation(StartPageWarning(startPage));
    BuildTarget(job.quillbin, work.File(kTempArchiveName), job.target);
    SaveSettings(job.paths.toolIniPath, job.settings);
    ui.ShowInformation(kCompiled + job.settings.exeBox);
    return true;
}

}  // namespace

bool CompileBook(ToolSettings& settings, FileList& list, const std::vector<std::string>& lastDrop,
                 const CompilePaths& paths, CompileUi& ui) {
    const std::optional<std::string> target = CheckedTarget(settings, ui);
    if (!target) return false;
    BusyCursor busy(ui);
    CompileJob job{settings, paths, *target, FindQuillbin(paths), CurrentFolder()};
    RequireTargetFolder(job.target);
    for (const std::string& path : lastDrop) list.AddUnique(path);
    const std::string folderProblem = CollectFiles(settings, list);
    const std::vector<std::string> kept = list.Items();
    // However the compile ends, the list holds each of its entries once, so
    // compiling again never doubles it.
    bool written = false;
    try {
        if (!folderProblem.empty()) ui.ShowError(folderProblem);
        else written = CompileCollected(job, kept, ui);
    } catch (...) {
        RefillList(list, kept, lastDrop);
        throw;
    }
    RefillList(list, kept, lastDrop);
    return written;
}

}  // namespace quillery
