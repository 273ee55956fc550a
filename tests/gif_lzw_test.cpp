// LZW decoding of GIF frame data: real compressed streams and hand-made
// code sequences at the edges of the format.
#include "engine/gif/lzw.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/gif_encoder.h"

namespace quillery::gif {
namespace {

using test::LzwCode;

// Pre-fills the output with 0xEE and trims it to the count DecodeLzw returns. `room` caps how many
// indices may be written.
std::vector<std::uint8_t> Decode(const std::string& codes, int codeSize, std::size_t room) {
    std::vector<std::uint8_t> out(room, 0xEE);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(codes.data()), codes.size());
    out.resize(DecodeLzw(bytes, codeSize, out));
    return out;
}

// mt19937 is fully specified, so each seed gives the same data on every platform; every value is
// below `colours`.
std::vector<std::uint8_t> Noise(std::size_t count, unsigned colours, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> data(count);
    for (auto& index : data) index = static_cast<std::uint8_t>(random() % colours);
    return data;
}

struct RoundTrip {
    const char* name;
    std::vector<std::uint8_t> data;
    int codeSize;
    // Passed to test::LzwEncode as its third argument; the rows with false are named for a table
    // that stays full.
    bool clearWhenFull;
};

void PrintTo(const RoundTrip& param, std::ostream* out) { *out << param.name; }

class GifLzwRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(GifLzwRoundTrip, GivesBackWhatWasEncoded) {
    const RoundTrip& trip = GetParam();
    const std::string codes = test::LzwEncode(trip.data, trip.codeSize, trip.clearWhenFull);
    // The extra 100 bytes of room show that decoding stops at the end code and does not write past
    // the data.
    EXPECT_EQ(Decode(codes, trip.codeSize, trip.data.size() + 100), trip.data);  // stops at the end code
    const std::size_t half = trip.data.size() / 2;
    // With half the room, decoding stops when the output is full and keeps exactly the first half.
    EXPECT_EQ(Decode(codes, trip.codeSize, half), std::vector<std::uint8_t>(trip.data.begin(), trip.data.begin() + half));
}

INSTANTIATE_TEST_SUITE_P(
    GifStreams, GifLzwRoundTrip,
    ::testing::Values(RoundTrip{"OneIndex", {3}, 2, true},
                      RoundTrip{"LongRunMakesCodesOfTheirOwnPrefix", std::vector<std::uint8_t>(70000, 1), 2, true},
                      RoundTrip{"TwoColoursCodeSize1", Noise(5000, 2, 1), 1, true},
                      RoundTrip{"FourColoursFillTheTableAndClear", Noise(60000, 4, 2), 2, true},
                      RoundTrip{"FullByteIndices", Noise(60000, 256, 3), 8, true},
                      RoundTrip{"TableStaysFullWithoutClear", Noise(60000, 16, 4), 4, false},
                      RoundTrip{"FullTableWithRepeats", [] {
                                    std::vector<std::uint8_t> data = Noise(20000, 256, 5);
                                    data.insert(data.end(), data.begin(), data.end());
                                    return data;
                                }(), 8, false}),
    [](const auto& row) { return std::string(row.param.name); });

struct HandMade {
    const char* name;
    int codeSize;
    std::vector<LzwCode> codes;
    std::vector<std::uint8_t> expected;
};

void PrintTo(const HandMade& param, std::ostream* out) { *out << param.name; }

class GifLzwCodes : public ::testing::TestWithParam<HandMade> {};

// Each row decodes into 64 bytes of room. For example, in CodeOfTheEntryBeingMade, 1 outputs 1.
// Code 6 is the entry not made yet, so it decodes as the previous string plus its first byte, 1 1,
// and becomes entry 6. The second 6 outputs 1 1 and makes entry 7 = (1 1 1). The next free entry
// reaches 8, so the end code 5 is read with 4 bits, giving five 1s.
TEST_P(GifLzwCodes, DecodeAsTheFormatSays) {
    EXPECT_EQ(Decode(test::PackCodes(GetParam().codes), GetParam().codeSize, 64), GetParam().expected);
}

// Code size 2: roots 0-3, clear 4, end 5, first free entry 6, 3-bit codes
// until the next free entry reaches 8.
INSTANTIATE_TEST_SUITE_P(
    GifCodes, GifLzwCodes,
    ::testing::Values(
        HandMade{"LeadingClears", 2, {{4, 3}, {4, 3}, {4, 3}, {1, 3}, {2, 3}, {5, 3}}, {1, 2}},
        HandMade{"NoClearAtTheStart", 2, {{1, 3}, {2, 3}, {5, 3}}, {1, 2}},
        HandMade{"CodeOfTheEntryBeingMade", 2, {{4, 3}, {1, 3}, {6, 3}, {6, 3}, {5, 4}}, {1, 1, 1, 1, 1}},
        HandMade{"EntryFromPreviousAndFirstOfNext", 2, {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {5, 4}}, {1, 2, 1, 2}},
        HandMade{"WidthGrowsWhenNextFreeEntryReaches8", 2,
                 {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {8, 4}, {5, 4}}, {0, 1, 2, 3, 2, 3}},
        HandMade{"ClearDropsTheEntries", 2, {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {4, 4}, {6, 3}, {0, 3}}, {1, 2, 1, 2}},
        HandMade{"CodeBeyondTheTableEndsTheData", 2, {{4, 3}, {1, 3}, {7, 3}, {0, 3}, {5, 3}}, {1}},
        HandMade{"FirstCodeAfterClearMustBeARoot", 2, {{4, 3}, {6, 3}, {1, 3}, {5, 3}}, {}},
        HandMade{"EndCodeEndsTheData", 2, {{4, 3}, {1, 3}, {5, 3}, {2, 3}}, {1}},
        // 24 bits: no padding bits that could read as one more code.
        HandMade{"CodesRunningOutKeepWhatCame", 2, {{4, 3}, {4, 3}, {4, 3}, {4, 3}, {4, 3}, {4, 3}, {1, 3}, {2, 3}}, {1, 2}},
        HandMade{"CodeSize1GrowsAtTheFirstEntry", 1, {{2, 2}, {1, 2}, {0, 2}, {4, 3}, {3, 3}}, {1, 0, 1, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(GifLzw, RefusesCodeSizesWhoseRootsAreNoBytes) {
    const std::string codes = test::PackCodes({{1, 1}, {1, 1}});
    // Sizes 0, 9, 12, 13 and 255 must give no output at all, whatever the codes.
    for (const int size : {0, 9, 12, 13, 255}) EXPECT_TRUE(Decode(codes, size, 8).empty()) << size;
}

}  // namespace
}  // namespace quillery::gif
