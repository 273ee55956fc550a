#pragma once
// Where the HTML scanner takes its bytes from: a memory buffer, a list of
// lines, a stream or (file_source.h) a page file.  Every source
// ends with the byte 26; a 26 in the data ends it too, and from then on it
// yields 26 again at every call.
#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

inline constexpr unsigned char kEndOfSource = 26;

class HtmlSource {
public:
    HtmlSource() = default;
    HtmlSource(const HtmlSource&) = delete;
    HtmlSource& operator=(const HtmlSource&) = delete;
    virtual ~HtmlSource() = default;

    // The next byte; kEndOfSource at the end and at every call after it.
    unsigned char NextByte() {
        if (ended_) return kEndOfSource;
        const unsigned char byte = Take();
        if (byte == kEndOfSource) ended_ = true;
        return byte;
    }

protected:
    // The next byte of the data, or kEndOfSource when there is none.
    virtual unsigned char Take() = 0;

private:
    bool ended_ = false;
};

// The bytes of a buffer that the caller keeps alive during the read.
class HtmlBufferSource : public HtmlSource {
public:
    explicit HtmlBufferSource(std::string_view bytes) : bytes_(bytes) {}

protected:
    unsigned char Take() override;

private:
    std::string_view bytes_;
    std::size_t next_ = 0;
};

// The lines of a list that the caller keeps alive during the read, each
// followed by a carriage return.
class HtmlStringsSource : public HtmlSource {
public:
    explicit HtmlStringsSource(const std::vector<std::string>& lines) : lines_(lines) {}

protected:
    unsigned char Take() override;

private:
    const std::vector<std::string>& lines_;
    std::size_t line_ = 0;
    std::size_t next_ = 0;  // position in the current line; its size means the CR
};

// A stream read from its start (it is positioned at 0 first), in blocks.
class HtmlStreamSource : public HtmlSource {
public:
    explicit HtmlStreamSource(std::istream& stream);

protected:
    unsigned char Take() override;

private:
    static constexpr std::size_t kBlockSize = 4096;
    std::istream& stream_;
    std::array<char, kBlockSize> block_{};
    std::size_t held_ = 0;
    std::size_t next_ = 0;
    bool lastBlock_ = false;
};

}  // namespace quillery
