#pragma once
// Deflating a compile's files on every core.  Level 9 Deflate is what most of
// a compile's time goes into; the files are independent, so worker threads
// deflate them into memory ahead of the archive writer, which takes them back
// strictly in list order, so the archive is the same bytes as a one-thread
// compile.  Memory stays bounded: files above a size limit are left to the
// writer to stream itself, and workers stop taking files while the deflated
// results waiting for the writer exceed a budget.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillery {

struct DeflatedFile {
    bool streamYourself = false;  // too large to deflate in memory
    std::string data;             // raw Deflate stream, level 9
    std::uint32_t crc = 0;
    std::uint64_t size = 0;       // uncompressed
    std::string error;            // the file could not be read
};

// Deflates one file whole into memory; a file that holds more than
// `largest` bytes (it grew since it was looked at) comes back as
// streamYourself.
DeflatedFile DeflateWholeFile(const std::string& path, std::uint64_t largest);

// A file to deflate and its size as looked at before (for an enciphered
// copy, the page's), which decides whether it is deflated in memory.
struct DeflateSource {
    std::string path;
    std::uint64_t size = 0;
};

class DeflatePipeline {
public:
    static constexpr std::uint64_t kLargestInMemory = 32u << 20;
    static constexpr std::uint64_t kWaitingBudget = 64u << 20;

    explicit DeflatePipeline(std::vector<DeflateSource> sources);
    ~DeflatePipeline();
    DeflatePipeline(const DeflatePipeline&) = delete;
    DeflatePipeline& operator=(const DeflatePipeline&) = delete;

    // The result for sources[index]; indexes must be asked for in order.
    DeflatedFile Take(std::size_t index);

private:
    void Work();
    bool MayClaim() const;

    std::vector<DeflateSource> sources_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t nextToClaim_ = 0;
    std::uint64_t waitingBytes_ = 0;
    std::map<std::size_t, DeflatedFile> done_;
    bool stopping_ = false;
    std::vector<std::jthread> workers_;
};

}  // namespace quillery
