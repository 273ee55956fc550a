#pragma once
// Turning the names that links and image sources give into file names.
//
// On this system file names keep their letter case and '/' separates
// folders; there are no drive letters, and the root of "the drive" is '/'.
#include <string>
#include <string_view>

namespace quillery {

// A link's name as a local file name:
// 1. %XX escapes are decoded the way the viewer always did: the first '%' of
//    the name is decoded when it is not the first character and two
//    hexadecimal digits follow, and then the first '%' of the result, and so
//    on; decoding stops at the first '%' that cannot be decoded (so a name
//    that starts with '%' keeps every escape, and "%2541" decodes twice).
//    "%00" is never decoded: a file name cannot hold a zero byte, and one
//    would cut the name short where the system reads it.
// 2. Every '\' becomes '/' (pages written for the viewer's first home use it
//    between folders).
// 3. When the name then holds '/': a leading "file://" (any case) is removed,
//    leaving the path's own leading '/'; then a drive letter with ':' or '|'
//    ("C:/", "/C|/") at the start is replaced by '/', the root.  Other '|'
//    characters stay: on this system they are ordinary file-name characters.
// The letter case is kept.
std::string HtmlToDosName(std::string_view name);

// HtmlToDosName, and a result that is relative to the server root (it
// starts with '/' but came from neither a file URL nor a drive letter) gets
// `serverRoot` put in front.  The server root is the folder of the book's
// start page; a trailing '/' on it is not doubled, and an empty one leaves
// the name at the root '/'.
std::string ExpandHtmlName(std::string_view name, std::string_view serverRoot);

// Removes leading and trailing characters with codes up to 32.
std::string TrimBlanks(std::string_view text);

}  // namespace quillery
