#pragma once
// A META refresh's CONTENT ("5; URL=next.html"): the delay in seconds
// before the first ';' and the URL after "url=" (any case).
#include <string>

namespace quillery {

// False (leaving both alone) unless the delay is a whole positive number
// and a URL is given.
bool DecodeMetaRefresh(const std::string& content, int& delay, std::string& url);

}  // namespace quillery
