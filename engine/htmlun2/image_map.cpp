// Reading AREA tags into image-map areas and finding the area under a point.
#include "engine/htmlun2/image_map.h"

#include <charconv>
#include <optional>

#include "engine/htmlun2/symbols.h"
#include "shared/wmiscio.h"

namespace quillery {
namespace {

constexpr std::size_t kNumberWidth = 20;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Only the first kNumberWidth characters count, and trailing blanks are trimmed after that cut;
// for example " +12 " becomes "+12", then 12.
int ReadNumber(std::string_view item) {
    item = item.substr(0, kNumberWidth);
    while (!item.empty() && IsBlank(item.back())) item.remove_suffix(1);
    while (!item.empty() && IsBlank(item.front())) item.remove_prefix(1);
    // std::from_chars rejects a leading '+', so it is stripped here. "+-3" is refused explicitly,
    // because from_chars would otherwise read the rest as -3.
    const bool plus = !item.empty() && item.front() == '+';
    if (plus) item.remove_prefix(1);
    if (item.empty() || (plus && item.front() == '-')) return 0;
    int value = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    // Trailing text such as "12px", or a value out of int range, gives 0 rather than a partial
    // number.
    if (error != std::errc() || end != item.data() + item.size()) return 0;
    return value;
}

char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `text` is lowered, so `prefix` must already be lowercase.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerChar(text[i]) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::vector<int> ParseCoords(std::string_view text) {
    std::vector<int> numbers;
    // For "1,,2" the empty middle item reads as 0, giving 1,0,2. For "1,2," the loop stops after 2
    // because the remaining text is empty.
    while (!text.empty() && numbers.size() < kMaxCoords) {
        const std::size_t comma = text.find(',');
        numbers.push_back(ReadNumber(text.substr(0, comma)));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return numbers;
}

AreaShape ShapeFromText(std::string_view text) {
    if (StartsWithIgnoringCase(text, "circ")) return AreaShape::Circle;
    if (StartsWithIgnoringCase(text, "poly")) return AreaShape::Polygon;
    return AreaShape::Rectangle;
}

TMapItem::TMapItem(std::string_view name) : mapName_(UpperAscii(std::string(name))) {}

void TMapItem::AddArea(const TAttributeList& attributes) {
    std::string href;
    std::string target;
    AreaShape shape = AreaShape::Rectangle;
    std::vector<int> numbers;
    // Attributes are read in tag order, so a later HREF or NOHREF overrides an earlier one, and a
    // second COORDS replaces the first set of numbers.
    for (const auto& attribute : attributes) {
        if (attribute->Which == HrefSy) href = attribute->Name;
        else if (attribute->Which == NoHrefSy) href.clear();
        else if (attribute->Which == TargetSy) target = attribute->Name;
        else if (attribute->Which == ShapeSy) shape = ShapeFromText(attribute->Name);
        else if (attribute->Which == CoordsSy) numbers = ParseCoords(attribute->Name);
    }
    // When there are too few numbers, Make gives none and the area is dropped, so it never hides a
    // later area.
    std::optional<MapRegion> region = MapRegion::Make(shape, numbers);
    if (!region) return;
    areas_.push_back(Area{std::move(href), std::move(target), std::move(*region)});
}

// Areas are tried in the order they were added. An earlier area with an empty href that holds the
// point returns null instead of falling through to later areas.
std::unique_ptr<TUrlTarget> TMapItem::UrlAt(int x, int y) const {
    for (const Area& area : areas_) {
        if (!area.region.Contains(x, y)) continue;
        if (area.href.empty()) return nullptr;
        return std::make_unique<TUrlTarget>(area.href, area.target);
    }
    return nullptr;
}

}  // namespace quillery
