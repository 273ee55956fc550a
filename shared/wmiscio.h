#pragma once
// Text and file helpers shared by Leafview and Bindery.
#include <cstdint>
#include <string>
#include <vector>
#include <string_view>

namespace quillery {

// Offset (from 0) of the match that completes the n-th counted 255-byte window
// of the file, or -1.  Windows, not single matches, are counted: only the first
// match inside a window is seen, and the windows overlap by the pattern's
// length.  After the first window without an exact match the search ignores
// the case of A-Z.  Both programs rely on this exact counting.
std::int64_t FindOccurrence(const std::string& fileName, std::string_view pattern, int n);

// True when the path names a regular file (following links).
bool IsRegularFile(const std::string& path);

// True when the path names a folder that could be made the current folder.
bool FolderExists(std::string path);

// Creates each missing folder of the path (everything before its last '/'),
// keeping the letter case, and makes the deepest one the current folder.
// Relative paths start at the current folder, absolute ones at '/'.
void MakeFolderChain(const std::string& path);

// The per-user program folder ($XDG_CONFIG_HOME/quillery, else
// ~/.config/quillery), created on first use; no trailing '/'.
std::string GetWindowsFolder();

// The user's temporary folder ($TMPDIR, else /tmp) with a trailing '/'.
std::string GetTempFolder();

// The current folder, without a trailing '/'; empty when it cannot be told
// (it was removed, or its path is too long).
std::string GetCurrentFolder();

// The names in a folder, without "." and "..", in the order the folder
// lists them; none when it cannot be read, and then `error` (when given)
// holds why (an errno value), else 0.
std::vector<std::string> FolderNames(const std::string& folder, int* error = nullptr);

std::string LeftChars(const std::string& s, std::size_t n);
std::string RightChars(const std::string& s, std::size_t n);
// Removes leading and trailing blanks (code 32 only).
std::string TrimSpaces(const std::string& s);
// Removes every double quote.
std::string StripQuotes(const std::string& s);

// ASCII-only case helpers: bytes above 127 are left alone.
std::string UpperAscii(std::string s);
std::string LowerAscii(std::string s);

// The file-name part of a path: what follows the last '/', '\' or ':'.
std::string ExtractFileName(const std::string& path);

}  // namespace quillery
