#include "tool/compile/compile_pipeline.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <optional>
#include <set>

#include "shared/ebook_layout.h"
#include "shared/errors.h"
#include "shared/wmiscio.h"
#include "tool/compile/collect_files.h"
#include "tool/compile/ebook_writer.h"
#include "tool/compile/html_encipher.h"
#include "tool/compile/parallel_deflate.h"
#include "tool/compile/zip_writer.h"

namespace quillery {

namespace {

constexpr const char* kNoTarget = "Please specify a target EXE file name to create";
constexpr const char* kNotExe = "Target file to create must be an EXE file name";
constexpr const char* kFileNotFound = "File not found - ";
constexpr const char* kNameTooLong = "File name too long for an e-book - ";
constexpr const char* kContinue = "Files were missing. Do you want to contunue Yes/No";
constexpr const char* kCompiled = "HTML files compiled - ";

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The compile's temporary files go whatever way the compile ends.
class TemporaryFiles {
public:
    explicit TemporaryFiles(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    ~TemporaryFiles() {
        for (const std::string& path : paths_) ::unlink(path.c_str());
    }
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;

private:
    std::vector<std::string> paths_;
};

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

// Reports every entry that cannot go into the book; true when there were any.
bool ReportMissing(const FileList& list, const std::string& here, CompileUi& ui) {
    bool missing = false;
    for (const std::string& entry : list.Items()) {
        if (!IsRegularFile(entry)) {
            ui.ShowInformation(kFileNotFound + entry);
            missing = true;
        } else if (EntryNameForPath(entry, here).size() > kMaxEntryName) {
            ui.ShowInformation(kNameTooLong + entry);
            missing = true;
        }
    }
    return missing;
}

// The entries that go into the book, each once, with their entry names.
std::vector<std::pair<std::string, std::string>> Packable(const std::vector<std::string>& entries,
                                                          const std::string& here) {
    std::vector<std::pair<std::string, std::string>> packable;
    std::set<std::string> names;
    for (const std::string& entry : entries) {
        std::string name = EntryNameForPath(entry, here);
        if (IsRegularFile(entry) && name.size() <= kMaxEntryName && names.insert(name).second)
            packable.emplace_back(entry, std::move(name));
    }
    return packable;
}

void PackContent(ZipWriter& zip, const std::vector<std::string>& entries, const ToolSettings& settings,
                 const std::string& viewerCfg, const std::string& here) {
    EncipheredPages pages;
    if (settings.encrypt) pages.EncryptHtmlFiles(entries);
    const auto packable = Packable(entries, here);
    std::vector<std::string> sources;
    for (const auto& [entry, name] : packable) sources.push_back(pages.SourceFor(entry));
    DeflatePipeline deflater(sources);
    for (std::size_t i = 0; i < packable.size(); ++i) {
        const DeflatedFile file = deflater.Take(i);
        if (!file.error.empty()) throw EInOutError(file.error);
        if (file.streamYourself) zip.AddFile(sources[i], packable[i].second);
        else zip.AddDeflated(sources[i], packable[i].second, file.data, file.crc, file.size);
    }
    zip.AddFile(viewerCfg, EntryNameForPath(viewerCfg, here));
    zip.Close();
    pages.RestoreHtmlFiles();
}

// Puts the packed entries back into the list, each once; true when one of
// them holds the start page's name.
bool RefillList(FileList& list, const std::vector<std::string>& kept, const std::vector<std::string>& lastDrop,
                const std::string& startPage) {
    list.Clear();
    for (const std::string& path : lastDrop) list.AddUnique(path);
    bool found = false;
    for (const std::string& entry : kept) {
        list.AddUnique(entry);
        if (!startPage.empty() && entry.find(startPage) != std::string::npos) found = true;
    }
    return found;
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

bool CompileBook(ToolSettings& settings, FileList& list, const std::vector<std::string>& lastDrop,
                 const CompilePaths& paths, CompileUi& ui) {
    SaveSettings(paths.toolIniPath, settings);
    SaveSettings(paths.viewerCfgPath, settings);
    const std::optional<std::string> target = CheckedTarget(settings, ui);
    if (!target) return false;
    BusyCursor busy(ui);
    const std::string here = CurrentFolder();
    const std::string targetFolder = FolderOf(*target);
    const std::string archive = targetFolder + std::string(kTempArchiveName);
    const std::string marker = targetFolder + std::string(kMarkerEntryName);
    ::unlink(archive.c_str());  // an archive left by an interrupted compile
    TemporaryFiles temporary({archive, marker, paths.viewerCfgPath});

    WriteMarkerFile(marker);
    ZipWriter zip(archive);
    zip.AddFile(marker, EntryNameForPath(marker, here));
    for (const std::string& path : lastDrop) list.AddUnique(path);
    CollectFiles(settings, list);
    if (ReportMissing(list, here, ui) && !ui.AskYesNo(kContinue)) return false;
    const std::vector<std::string> kept = list.Items();
    PackContent(zip, kept, settings, paths.viewerCfgPath, here);
    const std::string startPage = TrimSpaces(settings.firstPage);
    if (!RefillList(list, kept, lastDrop, startPage)) ui.ShowInformation(StartPageWarning(startPage));
    BuildTarget(FindQuillbin(paths), archive, *target);
    ui.ShowInformation(kCompiled + settings.exeBox);
    return true;
}

}  // namespace quillery
