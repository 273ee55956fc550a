// Checking UTF-8 with a state machine that costs a table read and a shift a
// byte, with no branch on the bytes: text mixing scripts changes sequence
// length from one character to the next, and branches on it would
// mispredict at every turn.
#include "engine/readhtml/utf8_check.h"

#include <array>
#include <cstdint>

namespace quillery {
namespace {

// The states between bytes: what the sequence read so far still needs.
enum State : unsigned {
    kComplete,        // between characters
    kOneMore,         // one continuation byte
    kTwoMore,         // two
    kThreeMore,       // three
    kAfterE0,         // A0-BF, then one more
    kAfterED,         // 80-9F (no surrogates), then one more
    kAfterF0,         // 90-BF, then two more
    kAfterF4,         // 80-8F (nothing past U+10FFFF), then two more
    kBroken,          // a bad sequence: stays so
    kStateCount
};

// Each state is a shift of 6 bits a state; the row of a byte holds at the
// shift of each state the shift of the state that byte leads to, so the
// next state is (row >> state) & 63.
constexpr unsigned kBitsPerState = 6;
static_assert(kStateCount * kBitsPerState <= 64);

constexpr State Next(State state, unsigned byte) {
    const bool continuation = byte >= 0x80 && byte <= 0xBF;
    switch (state) {
        case kComplete:
            if (byte < 0x80) return kComplete;
            if (byte >= 0xC2 && byte <= 0xDF) return kOneMore;
            if (byte == 0xE0) return kAfterE0;
            if (byte == 0xED) return kAfterED;
            if (byte >= 0xE1 && byte <= 0xEF) return kTwoMore;
            if (byte == 0xF0) return kAfterF0;
            if (byte == 0xF4) return kAfterF4;
            if (byte >= 0xF1 && byte <= 0xF3) return kThreeMore;
            return kBroken;
        case kOneMore: return continuation ? kComplete : kBroken;
        case kTwoMore: return continuation ? kOneMore : kBroken;
        case kThreeMore: return continuation ? kTwoMore : kBroken;
        case kAfterE0: return byte >= 0xA0 && byte <= 0xBF ? kOneMore : kBroken;
        case kAfterED: return byte >= 0x80 && byte <= 0x9F ? kOneMore : kBroken;
        case kAfterF0: return byte >= 0x90 && byte <= 0xBF ? kTwoMore : kBroken;
        case kAfterF4: return byte >= 0x80 && byte <= 0x8F ? kTwoMore : kBroken;
        default: return kBroken;
    }
}

constexpr std::array<std::uint64_t, 256> MakeRows() {
    std::array<std::uint64_t, 256> rows{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned state = 0; state < kStateCount; ++state) {
            const std::uint64_t next = Next(static_cast<State>(state), byte) * kBitsPerState;
            rows[byte] |= next << (state * kBitsPerState);
        }
    }
    return rows;
}

constexpr std::array<std::uint64_t, 256> kRows = MakeRows();

}  // namespace

bool IsWellFormedUtf8(std::string_view bytes) {
    std::uint64_t state = kComplete;
    for (const char byte : bytes) state = kRows[static_cast<unsigned char>(byte)] >> (state & 63);
    return (state & 63) == kComplete * kBitsPerState;
}

}  // namespace quillery
