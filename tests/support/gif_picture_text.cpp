/*
 * Maps the letters of the GIF test pictures to colours in both directions. LetterTable and
 * LetterIndices turn a letter picture into a colour table and an index stream. PictureText reads a
 * decoded RGBA picture back into letters through the same kLetters list, so both directions agree
 * on each letter's colour.
 */
#include "support/gif_picture_text.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace quillery::test {
namespace {

struct Letter {
    char letter;
    std::array<std::uint8_t, 4> rgba;
};

// Order matters: the first five entries become LetterTable's indices 0 to 4, matching kOrder in
// LetterIndices. 'k' and '.' are only recognised when reading a picture back.
constexpr Letter kLetters[] = {
    {'R', {255, 0, 0, 255}},   {'G', {0, 255, 0, 255}}, {'B', {0, 0, 255, 255}}, {'W', {255, 255, 255, 255}},
    {'Y', {255, 255, 0, 255}}, {'k', {0, 0, 0, 255}},   {'.', {0, 0, 0, 0}},
};

}  // namespace

std::vector<std::uint8_t> LetterTable() {
    // There are 8 RGB entries, a 3-bit table; entries 5 to 7 stay zero (black).
    std::vector<std::uint8_t> table(8 * 3, 0);
    for (std::size_t i = 0; i < 5; ++i) {
        for (std::size_t c = 0; c < 3; ++c) table[i * 3 + c] = kLetters[i].rgba[c];
    }
    return table;
}

std::vector<std::uint8_t> LetterIndices(std::string_view letters) {
    static constexpr std::string_view kOrder = "RGBWY";
    std::vector<std::uint8_t> indices;
    for (const char letter : letters) {
        if (letter == '/') continue;
        // 't' gives 4, the same index as 'Y'. 'k', '.' and any other letter outside kOrder throw.
        // For example "RG/tB" gives 0 1 4 2.
        const std::size_t index = letter == 't' ? 4 : kOrder.find(letter);
        if (index == std::string_view::npos) throw std::invalid_argument("no index for this letter");
        indices.push_back(static_cast<std::uint8_t>(index));
    }
    return indices;
}

std::string PictureText(const platform::RgbaImage& picture) {
    std::string text;
    for (int y = 0; y < picture.height; ++y) {
        if (y > 0) text += '/';
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* pixel = picture.Pixel(x, y);
            char letter = '?';
            // There is no break, so the last match would win, but no two entries share all four
            // bytes. 'k' and '.' differ only in alpha. A pixel matching no entry stays '?'.
            for (const Letter& known : kLetters) {
                if (std::equal(known.rgba.begin(), known.rgba.end(), pixel)) letter = known.letter;
            }
            text += letter;
        }
    }
    return text;
}

}  // namespace quillery::test
