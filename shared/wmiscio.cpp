#include "shared/wmiscio.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "shared/errors.h"
#include "shared/folder_chain.h"
#include "shared/text_lines.h"

namespace quillery {

namespace {

constexpr std::size_t kWindowSize = 255;

char LowerByte(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// `size` bytes from `from` to `to` with A-Z made small, eight at a time: a
// byte is a capital when it is below 0x80, at least 'A' and not above 'Z',
// which adding to its low seven bits shows in its top bit.
void LowerBytes(const char* from, char* to, std::size_t size) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kTop = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, from + i, sizeof eight);
        const std::uint64_t low = eight & kLow7;
        const std::uint64_t atLeastA = low + 0x3F3F3F3F3F3F3F3FULL;   // top bit set from 'A' (0x41) on
        const std::uint64_t aboveZ = low + 0x2525252525252525ULL;     // top bit set from '[' (0x5B) on
        const std::uint64_t capital = (atLeastA & ~aboveZ) & ~eight & kTop;
        eight |= capital >> 2;  // 0x20 in each capital
        std::memcpy(to + i, &eight, sizeof eight);
    }
    for (; i < size; ++i) to[i] = LowerByte(from[i]);
}

}  // namespace

namespace {

// Serves the search's 255-byte windows from large reads, so that scanning a
// program image costs a few reads instead of one seek and read per window.
// Each read is also kept with A-Z made small, where the search looks ahead
// for the next place the pattern could match in any case: windows before it
// hold no match and are passed without being searched.
class WindowReader {
public:
    explicit WindowReader(std::FILE* file) : file_(file), buffer_(1 << 16), lowered_(buffer_.size()) {}
    // The up to 255 bytes at `offset`; an empty view at the end of the file.
    std::string_view WindowAt(std::int64_t offset) {
        if (offset < start_ || offset + static_cast<std::int64_t>(kWindowSize) > start_ + static_cast<std::int64_t>(size_)) {
            if (atEnd_ && offset >= start_) return Slice(offset);
            if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return {};
            start_ = offset;
            size_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
            atEnd_ = size_ < buffer_.size();
            LowerBytes(buffer_.data(), lowered_.data(), size_);
            candidate_ = -1;
        }
        return Slice(offset);
    }
    // False when the window of `size` bytes at `offset` (the last one
    // WindowAt gave) cannot hold `lowered` in any case of A-Z.
    bool MayHold(std::int64_t offset, std::size_t size, std::string_view lowered) {
        if (candidate_ < offset) {
            const std::string_view read(lowered_.data(), size_);
            const std::size_t found = read.find(lowered, static_cast<std::size_t>(offset - start_));
            candidate_ = found == std::string_view::npos ? std::numeric_limits<std::int64_t>::max()
                                                         : start_ + static_cast<std::int64_t>(found);
        }
        return candidate_ <= offset + static_cast<std::int64_t>(size) - static_cast<std::int64_t>(lowered.size());
    }

private:
    std::string_view Slice(std::int64_t offset) const {
        const auto from = static_cast<std::size_t>(offset - start_);
        if (from >= size_) return {};
        return std::string_view(buffer_.data() + from, std::min(kWindowSize, size_ - from));
    }
    std::FILE* file_;
    std::vector<char> buffer_;
    std::vector<char> lowered_;  // buffer_ with A-Z made small
    std::int64_t start_ = 0;
    std::size_t size_ = 0;
    bool atEnd_ = false;
    std::int64_t candidate_ = -1;  // where the lowered pattern next starts in the read, past it when nowhere
};

}  // namespace

std::int64_t FindOccurrence(const std::string& fileName, std::string_view pattern, int n) {
    // A pattern of 255 bytes or more would keep the window from advancing.
    if (pattern.empty() || pattern.size() >= kWindowSize || n < 1) return -1;
    UniqueFile file(std::fopen(fileName.c_str(), "rbe"));
    if (!file) return -1;
    WindowReader reader(file.get());
    std::string needle(pattern);
    std::string loweredNeedle(pattern);
    std::transform(loweredNeedle.begin(), loweredNeedle.end(), loweredNeedle.begin(), LowerByte);
    int counter = 0;
    char window[kWindowSize];
    for (std::int64_t start = 0;;) {
        const std::string_view raw = reader.WindowAt(start);
        const std::size_t r = raw.size();
        if (r == 0) return -1;
        std::size_t k = std::string_view::npos;
        bool asItStands = false;
        // A window that cannot hold the pattern in any case holds no match
        // as it stands either, and is passed without a search.
        if (reader.MayHold(start, r, loweredNeedle)) {
            std::copy(raw.begin(), raw.end(), window);
            const std::string_view view(window, r);
            k = view.find(needle);
            asItStands = k != std::string_view::npos;
            if (!asItStands) {
                std::transform(window, window + r, window, LowerByte);
                k = view.find(loweredNeedle);
            }
        }
        // A window without a match as the pattern stands turns the search
        // case-blind from then on.
        if (!asItStands) needle = loweredNeedle;
        if (k != std::string_view::npos && ++counter == n) return start + static_cast<std::int64_t>(k);
        // A full window steps back by the pattern's length, so the windows
        // advance by 255 - L bytes; a short one was the file's end.
        start += r == kWindowSize ? static_cast<std::int64_t>(kWindowSize - needle.size()) : static_cast<std::int64_t>(r);
    }
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(std::string path) {
    if (!path.empty() && path.back() == '/' && path.size() > 1) path.pop_back();
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

void MakeFolderChain(const std::string& path) {
    const bool absolute = !path.empty() && path.front() == '/';
    const std::size_t lastSlash = path.rfind('/');
    const std::string folders = lastSlash == std::string::npos ? std::string() : path.substr(0, lastSlash);
    UniqueFd start(::open(absolute ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!start) throw EInOutError("Cannot open folder " + std::string(absolute ? "/" : "."));
    UniqueFd deepest = MakeFolderChainAt(start.get(), folders);
    if (deepest) {
        if (::fchdir(deepest.get()) != 0) {
            // Errors while creating or entering folders are ignored, as before.
        }
    }
}

std::string GetWindowsFolder() {
    std::string folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        folder = std::string(home) + "/.config";
    } else {
        folder = GetTempFolder() + ".config";
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folder += "/quillery";
    UniqueFd root(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root) MakeFolderChainAt(root.get(), folder.substr(1), 0700);
    return folder;
}

std::string GetTempFolder() {
    std::string folder;
    if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] == '/') folder = tmp;
    else folder = "/tmp";
    if (folder.back() != '/') folder.push_back('/');
    return folder;
}

std::string GetCurrentFolder() {
    std::string folder(PATH_MAX, '\0');
    if (::getcwd(folder.data(), folder.size()) == nullptr) return std::string();
    folder.resize(std::strlen(folder.c_str()));
    return folder;
}

std::vector<std::string> FolderNames(const std::string& folder, int* error) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (error) *error = listing ? 0 : errno;
    if (!listing) return names;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    return names;
}

std::string LeftChars(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

std::string RightChars(const std::string& s, std::size_t n) {
    return n >= s.size() ? s : s.substr(s.size() - n);
}

std::string TrimSpaces(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const std::size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

std::string StripQuotes(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '"') out.push_back(c);
    return out;
}

std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string LowerAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), LowerByte);
    return s;
}

std::string ExtractFileName(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace quillery
