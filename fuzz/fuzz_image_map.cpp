// Feeds arbitrary AREA descriptions to an image map and asks it for the
// link under points inside, on and beyond the areas' edges.  Each input line
// is one area: its first byte picks the shape ('c' circle, 'p' polygon,
// anything else the text up to '|' as SHAPE), the rest is COORDS.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/htmlun2/image_map.h"

namespace {

using quillery::TAttributeList;

TAttributeList AreaTag(std::string_view line, std::size_t index) {
    TAttributeList tag;
    std::string shape = "rect";
    if (!line.empty() && (line[0] == 'c' || line[0] == 'p')) {
        shape = line[0] == 'c' ? "circle" : "poly";
        line.remove_prefix(1);
    } else if (const std::size_t bar = line.find('|'); bar != std::string_view::npos) {
        shape = std::string(line.substr(0, bar));
        line.remove_prefix(bar + 1);
    }
    if (index % 3 != 2) tag.Emplace(quillery::HrefSy, 0, "area" + std::to_string(index));
    tag.Emplace(quillery::ShapeSy, 0, shape);
    tag.Emplace(quillery::CoordsSy, 0, std::string(line));
    return tag;
}

// The points to ask about: the corners of the plane, the origin, and every
// number read, with its neighbours, paired with its successor.
std::vector<std::pair<int, int>> Probes(const std::vector<int>& numbers) {
    std::vector<std::pair<int, int>> probes = {{0, 0}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX},
                                               {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}};
    for (std::size_t i = 0; i + 1 < numbers.size() && probes.size() < 200; ++i) {
        for (int d = -1; d <= 1; ++d) {
            const auto shift = [d](int v) { return (d < 0 && v == INT_MIN) || (d > 0 && v == INT_MAX) ? v : v + d; };
            probes.emplace_back(shift(numbers[i]), shift(numbers[i + 1]));
        }
    }
    return probes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    quillery::TMapItem map("fuzz");
    std::vector<int> numbers;
    for (std::size_t index = 0; !input.empty() && index < 64; ++index) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        const std::vector<int> read = quillery::ParseCoords(line.substr(line.empty() ? 0 : 1));
        if (read.size() > quillery::kMaxCoords) std::abort();
        numbers.insert(numbers.end(), read.begin(), read.end());
        map.AddArea(AreaTag(line, index));
    }
    for (const auto& [x, y] : Probes(numbers)) {
        const std::unique_ptr<quillery::TUrlTarget> link = map.UrlAt(x, y);
        if (link && link->Url.empty()) std::abort();  // an empty HREF never gives a link
    }
    return 0;
}
