// Extraction of a whole e-book into a fresh private folder, timed in real
// time (the work is I/O bound).  bench/extract_vs_unzip.sh builds the book,
// runs this program and compares its mean with `unzip` of the same archive.
//
//   QUILLERY_BENCH_BOOK   the e-book (stub followed by the archive); required
//   QUILLERY_BENCH_TMP    folder the extraction folders are made in
//                         (default: the user's temporary folder)
//
// Only ExtractArchive is timed: making the folder is trivial and removing it
// afterwards is excluded.  One untimed extraction warms the page cache first.
//
// The deep-tree benchmarks need no book: they make one of 2,000 entries whose
// 257-byte names are chains of 126 folders (a 600 KB archive asking for
// 252,000 folders) and time its extraction, which stops at the book's folder
// bound, and the removal of what it made, apart.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "shared/wmiscio.h"
#include "test_support.h"
#include "viewer/sfx/archive_extractor.h"
#include "viewer/sfx/extraction_folder.h"
#include "zip_fixture.h"

namespace {

class CountingMessages : public quillery::ArchiveMessages {
public:
    void ShowMessage(const std::string&, const std::string&) override { ++count; }
    std::int64_t count = 0;
};

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::int64_t TotalSize(const std::vector<std::string>& files) {
    std::int64_t total = 0;
    for (const std::string& path : files) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) total += st.st_size;
    }
    return total;
}

void BM_ExtractBook(benchmark::State& state) {
    const std::string book = EnvOr("QUILLERY_BENCH_BOOK", "");
    if (book.empty()) {
        state.SkipWithError("set QUILLERY_BENCH_BOOK to an e-book (see bench/extract_vs_unzip.sh)");
        return;
    }
    const std::string temp = EnvOr("QUILLERY_BENCH_TMP", quillery::GetTempFolder());
    CountingMessages messages;

    static bool warmedUp = false;
    if (!warmedUp) {
        quillery::ExtractionFolder folder(temp);
        benchmark::DoNotOptimize(quillery::ExtractArchive(book, folder, messages));
        warmedUp = true;
    }

    std::int64_t files = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        std::optional<quillery::ExtractionFolder> folder(std::in_place, temp);
        const std::vector<std::string> written = quillery::ExtractArchive(book, *folder, messages);
        state.PauseTiming();
        files = static_cast<std::int64_t>(written.size());
        bytes = TotalSize(written);
        folder.reset();  // removes the folder and everything in it, untimed
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(files);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["messages"] = static_cast<double>(messages.count);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}

BENCHMARK(BM_ExtractBook)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A stand-in stub followed by the deep-tree archive, written once.
class DeepTreeBook {
public:
    DeepTreeBook() {
        std::vector<quillery::test::ZipEntry> entries{{"tmp/0000AAAA.0AA", std::string(1024, '*')}};
        for (int i = 0; i < 2000; ++i) {
            std::string name = "d" + std::to_string(1000 + i) + "/";
            for (int level = 0; level < 125; ++level) name += "a/";
            entries.emplace_back(name + "f", "x");
        }
        quillery::test::WriteFile(scratch_ / "deep.exe",
                                  quillery::test::FakeStub() + quillery::test::ArchiveBytes(entries));
    }
    std::string Book() const { return scratch_ / "deep.exe"; }
    const std::string& Temp() const { return scratch_.Path(); }

private:
    quillery::test::ScratchFolder scratch_;
};

const DeepTreeBook& TheDeepTreeBook() {
    static const DeepTreeBook book;
    return book;
}

void BM_ExtractDeepTree(benchmark::State& state) {
    const DeepTreeBook& book = TheDeepTreeBook();
    CountingMessages messages;
    std::int64_t files = 0;
    for (auto _ : state) {
        std::optional<quillery::ExtractionFolder> folder(std::in_place, book.Temp());
        files = static_cast<std::int64_t>(quillery::ExtractArchive(book.Book(), *folder, messages).size());
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(files);
}

void BM_RemoveDeepTree(benchmark::State& state) {
    const DeepTreeBook& book = TheDeepTreeBook();
    CountingMessages messages;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<quillery::ExtractionFolder> folder(std::in_place, book.Temp());
        quillery::ExtractArchive(book.Book(), *folder, messages);
        state.ResumeTiming();
        folder.reset();
    }
}

BENCHMARK(BM_ExtractDeepTree)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveDeepTree)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
