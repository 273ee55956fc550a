#pragma once
// Character tests of the HTML scanner.  Letters are ASCII only: bytes above
// 127 are never letters, digits or blanks.
namespace quillery::readhtml {

constexpr bool IsUpperLetter(unsigned char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLetter(unsigned char c) { return IsUpperLetter(c) || (c >= 'a' && c <= 'z'); }
constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr unsigned char UpperCase(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
// A blank between words and attributes: a space or a line end (tabs are
// spaces by then).
constexpr bool IsBlank(unsigned char c) { return c == ' ' || c == 13; }

}  // namespace quillery::readhtml
