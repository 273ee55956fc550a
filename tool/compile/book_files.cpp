/*
 * Looks at each listed path once, in list order, and sorts it into a problem or a BookFile
 * carrying its entry name, size, modification time, device and inode. Each entry gets one name: a
 * picture tries its bare file name first, any other entry takes the name EntryNameForPath gives
 * it. The first entry to claim a name is checked and, if sound, packed; a later entry with the
 * same name is skipped. A path whose problem was already reported is skipped without a second
 * report.
 */
#include "tool/compile/book_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <set>

#include "shared/ebook_layout.h"
#include "shared/wmiscio.h"
#include "tool/compile/zip_writer.h"

namespace quillery {

bool FileSurvey::Has(FileProblem kind) const {
    return std::any_of(problems.begin(), problems.end(), [&](const auto& problem) { return problem.first == kind; });
}

FileSurvey SurveyBookFiles(const std::vector<std::string>& entries, const std::string& currentFolder,
                           const std::vector<std::string>& pictures) {
    FileSurvey survey;
    std::set<std::string> packedNames;
    std::set<std::string> reported;
    for (const std::string& entry : entries) {
        std::string name = EntryNameForPath(entry, currentFolder);
        const bool picture = std::find(pictures.begin(), pictures.end(), entry) != pictures.end();
        // Example: a picture /art/back.gif is named back.gif while that name is free; a second
        // back.gif picture keeps its path name.
        if (picture && !packedNames.count(ExtractFileName(entry))) name = ExtractFileName(entry);
        // A later entry whose name is already packed is dropped silently, with no problem
        // reported.
        if (packedNames.count(name)) continue;  // the first file of a name is packed
        // The list holds a path twice when a compile collects again what the
        // last one put back; the author hears of a problem once.
        if (reported.count(entry)) continue;
        struct stat st {};
        std::optional<FileProblem> problem;
        // The checks run in this order and stop at the first failure, so an entry has at most one
        // problem; a folder or a stat failure counts as Missing.
        if (::stat(entry.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) problem = FileProblem::Missing;
        else if (name.size() > kMaxEntryName) problem = FileProblem::NameTooLong;
        else if (static_cast<std::uint64_t>(st.st_size) > kLargestPackableFile) problem = FileProblem::TooLarge;
        if (problem) {
            reported.insert(entry);
            survey.problems.emplace_back(*problem, entry);
        } else {
            packedNames.insert(name);
            survey.files.push_back({entry, std::move(name), static_cast<std::uint64_t>(st.st_size), st.st_mtime,
                                    st.st_dev, st.st_ino});
        }
    }
    return survey;
}

}  // namespace quillery
