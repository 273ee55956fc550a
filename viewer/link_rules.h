#pragma once
// Where a clicked link goes: mail, web and FTP addresses and existing files
// that are not pages go to the desktop's opener; pages, text files and
// names that lead nowhere stay with the frame viewer.
#include <string>

namespace quillery {

enum class LinkRoute { FrameViewer, Opener };

struct LinkDecision {
    LinkRoute route = LinkRoute::FrameViewer;
    std::string openerArgument;  // the URL as written, or a file's absolute path
};

// `url` as the page wrote it; `pageFolder` is the folder its relative names
// start from.  "mailto:", "http://", "https://" and "ftp:" anywhere in the
// URL (any letter case) send it to the opener unchanged.  Otherwise an
// existing file whose extension is empty or not part of ".htm.html.txt"
// goes to the opener as an absolute path.
LinkDecision RouteLink(const std::string& url, const std::string& pageFolder);

}  // namespace quillery
