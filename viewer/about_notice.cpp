/*
 * Holds the About box's notice only in enciphered form: EncipheredText runs CipherByte over each
 * character at compile time, and AboutText deciphers those bytes with DecodeText and appends the
 * contact address.
 */
#include "viewer/about_notice.h"

#include <array>
#include <cstddef>

#include "shared/cipher.h"

namespace quillery {

namespace {

// A text enciphered while the program is built: only the result is kept.
template <std::size_t N>
struct EncipheredText {
    // N counts the literal's terminating zero, which is neither enciphered nor kept.
    std::array<char, N - 1> bytes{};

    consteval explicit EncipheredText(const char (&plain)[N]) {
        for (std::size_t i = 0; i + 1 < N; ++i) bytes[i] = CipherByte(plain[i], i);
    }
    std::string_view View() const { return {bytes.data(), bytes.size()}; }
};

constexpr EncipheredText kNotice(
    "Leafview, the reader of Quillery e-books.\r"
    "This book was made with Bindery; its pages are its author's.\r"
    "Questions about the book go to its author:\r");

}  // namespace

std::string_view EncipheredAboutNotice() { return kNotice.View(); }

std::string AboutText(const std::string& contactAddress) {
    return DecodeText(EncipheredAboutNotice()) + contactAddress;
}

}  // namespace quillery
