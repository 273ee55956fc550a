#include "tool/compile/book_files.h"

#include <sys/stat.h>

#include <algorithm>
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
    for (const std::string& entry : entries) {
        std::string name = EntryNameForPath(entry, currentFolder);
        const bool picture = std::find(pictures.begin(), pictures.end(), entry) != pictures.end();
        if (picture && !packedNames.count(ExtractFileName(entry))) name = ExtractFileName(entry);
        if (packedNames.count(name)) continue;  // the first file of a name is packed
        struct stat st {};
        if (::stat(entry.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            survey.problems.emplace_back(FileProblem::Missing, entry);
        } else if (name.size() > kMaxEntryName) {
            survey.problems.emplace_back(FileProblem::NameTooLong, entry);
        } else if (static_cast<std::uint64_t>(st.st_size) > kLargestPackableFile) {
            survey.problems.emplace_back(FileProblem::TooLarge, entry);
        } else {
            packedNames.insert(name);
            survey.files.push_back({entry, std::move(name), static_cast<std::uint64_t>(st.st_size), st.st_mtime,
                                    st.st_dev, st.st_ino});
        }
    }
    return survey;
}

}  // namespace quillery
