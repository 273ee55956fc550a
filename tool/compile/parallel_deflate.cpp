/*
 * Runs up to four worker threads that claim sources in list order, deflate each into memory and
 * park the result in done_ under one mutex. Take hands the results to the single writer by index.
 * changed_ is notified on every change that can unblock a waiter: a result parked, a result taken,
 * or shutdown.
 */
#include "tool/compile/parallel_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <exception>

#include "shared/text_lines.h"

namespace quillery {

namespace {

struct DeflateEnd {
    void operator()(z_stream* s) const noexcept { deflateEnd(s); }
};

// The whole file, or more than `largest` bytes of it when it is larger.
std::string ReadWhole(const std::string& path, std::uint64_t largest) {
    UniqueFile in = OpenFileOrThrow(path, "rbe");
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got = 0;
    // Reading stops once more than `largest` bytes are held, so an oversized file costs at most
    // largest plus one 64 KiB buffer.
    while (bytes.size() <= largest && (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0)
        bytes.append(buffer, got);
    if (std::ferror(in.get())) throw std::runtime_error("Cannot read file " + path);
    return bytes;
}

}  // namespace

DeflatedFile DeflateWholeFile(const std::string& path, std::uint64_t largest) {
    DeflatedFile out;
    const std::string input = ReadWhole(path, largest);
    if (input.size() > largest) {
        out.streamYourself = true;
        return out;
    }
    z_stream stream{};
    // Raw Deflate (negative window bits, so no zlib header or trailer), as a zip entry stores it.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("Cannot start compressing " + path);
    std::unique_ptr<z_stream, DeflateEnd> guard(&stream);
    // deflateBound is enough for the whole input in one Z_FINISH call, so anything but
    // Z_STREAM_END is a failure.
    out.data.resize(deflateBound(&stream, static_cast<uLong>(input.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data.data());
    stream.avail_out = static_cast<uInt>(out.data.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("Cannot compress " + path);
    out.data.resize(stream.total_out);
    out.crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(input.data()), static_cast<uInt>(input.size())));
    out.size = input.size();
    return out;
}

DeflatePipeline::DeflatePipeline(std::vector<DeflateSource> sources) : sources_(std::move(sources)) {
    // hardware_concurrency may report 0; the thread count is clamped to between 1 and 4.
    const unsigned cores = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < cores; ++i) workers_.emplace_back([this] { Work(); });
}

DeflatePipeline::~DeflatePipeline() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    workers_.clear();  // joins
}

bool DeflatePipeline::MayClaim() const {
    // Claims and takes both go in index order, so when Take waits for an unclaimed index, done_ is
    // empty and the budget cannot stall the writer. Example: with 70 MiB waiting and results
    // parked, no claims are made until Take drains it below 64 MiB.
    return nextToClaim_ < sources_.size() && (waitingBytes_ < kWaitingBudget || done_.empty());
}

void DeflatePipeline::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || MayClaim(); });
        if (stopping_) return;
        const std::size_t index = nextToClaim_++;
        lock.unlock();
        DeflatedFile result;
        if (sources_[index].size > kLargestInMemory) {
            result.streamYourself = true;
        } else {
            try {
                result = DeflateWholeFile(sources_[index].path, kLargestInMemory);
            } catch (const std::exception& error) {
                // The failure travels to the writer as text; an exception escaping a worker thread
                // would end the program.
                result.error = error.what();
            }
        }
        lock.lock();
        waitingBytes_ += result.data.size();
        done_.emplace(index, std::move(result));
        changed_.notify_all();
    }
}

DeflatedFile DeflatePipeline::Take(std::size_t index) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return done_.count(index) != 0; });
    DeflatedFile result = std::move(done_.at(index));
    done_.erase(index);
    waitingBytes_ -= result.data.size();
    changed_.notify_all();
    return result;
}

}  // namespace quillery
