/*
 * Splits a refresh CONTENT at its first ';', reads the trimmed part before it as the delay, and
 * takes everything after the first "url=" in any case as the URL.
 */
#include "controls/meta_refresh.h"

#include <exception>

#include "engine/htmlun2/link_names.h"
#include "shared/wmiscio.h"

namespace quillery {

bool DecodeMetaRefresh(const std::string& content, int& delay, std::string& url) {
    const std::size_t semicolon = content.find(';');
    if (semicolon == std::string::npos) return false;
    int seconds = -1;
    try {
        std::size_t used = 0;
        const std::string number = TrimBlanks(content.substr(0, semicolon));
        seconds = std::stoi(number, &used);
        // Trailing text such as "5s" leaves `used` short, so the delay is rejected.
        if (used != number.size()) seconds = -1;
    } catch (const std::exception&) {
        seconds = -1;
    }
    const std::size_t start = LowerAscii(content).find("url=");
    if (seconds <= 0 || start == std::string::npos) return false;
    url = content.substr(start + 4);
    delay = seconds;
    return true;
}

}  // namespace quillery
