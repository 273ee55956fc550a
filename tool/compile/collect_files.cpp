#include "tool/compile/collect_files.h"

#include "shared/wmiscio.h"

namespace quillery {

namespace {

void AddBareName(const std::string& box, FileList& list) {
    const std::string name = ExtractFileName(StripQuotes(box));
    if (!TrimSpaces(name).empty()) list.Add(name);
}

}  // namespace

void CollectFiles(const ToolSettings& settings, FileList& list) {
    const std::string& folder = settings.sourceFolder;
    if (folder.empty() || !FolderExists(folder)) return;
    for (const std::string& path : FindFiles(folder, settings.recurse)) list.Add(path);
    for (const std::string& box : settings.noFocusBox) AddBareName(box, list);
    for (const std::string& box : settings.focusBox) AddBareName(box, list);
    AddBareName(settings.logoBox, list);
}

}  // namespace quillery
