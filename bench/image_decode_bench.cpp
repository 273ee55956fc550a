// Decoding of 12-megapixel pictures (4000 x 3000): a baseline and a
// progressive JPEG, a PNG and a 24-bit bitmap, all made from one generated
// photo-like picture when the program starts, written to a private temporary
// folder (removed at exit) and read back into memory before timing.  Only the
// decode is timed; BM_AllocateRgba12MP times making the 48 MB picture alone,
// which every decode includes.
//
//   build/bench/image_decode_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

#include "platform/core/codecs/bmp_decoder.h"
#include "platform/core/codecs/jpeg_decoder.h"
#include "platform/core/codecs/png_decoder.h"
#include "platform/core/codecs/png_writer.h"

namespace {

using quillery::platform::RgbaImage;

// 4000 x 3000 is 12,000,000 pixels, or 48,000,000 bytes of RGBA.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Smooth shading with soft detail and a little noise: compresses like a photo
// rather than like a flat drawing.
RgbaImage Photo() {
    RgbaImage image(kWidth, kHeight);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // A linear congruential step per pixel; its top three bits give a grain of -4..+3.
            noise = noise * 1664525u + 1013904223u;
            // The wave lies in -2..2. At (0, 0) it is 0, so red there is 96 plus the grain.
            const double wave = std::sin(x * 0.013) * std::cos(y * 0.017) + std::sin((x + y) * 0.004);
            const int grain = static_cast<int>(noise >> 29) - 4;
            std::uint8_t* p = image.Pixel(x, y);
            // Red also rises by 0..79 across the width, and green by 0..89 down the height.
            // Clamping keeps every channel in 0..255.
            p[0] = static_cast<std::uint8_t>(std::clamp(96 + static_cast<int>(60 * wave) + x * 80 / kWidth + grain, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(110 + static_cast<int>(40 * wave) + y * 90 / kHeight + grain, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(140 - static_cast<int>(50 * wave) + grain, 0, 255));
            p[3] = 255;
        }
    }
    return image;
}

// libjpeg's compressor with its default error handling: the input is our
// own and well-formed.
struct JpegCompressor {
    // Copying is deleted so that jpeg_destroy_compress and the free of the output buffer each
    // happen once. On a compression error, libjpeg's default handler ends the program.
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    JpegCompressor() {
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
    }
    ~JpegCompressor() {
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }
    JpegCompressor(const JpegCompressor&) = delete;
    JpegCompressor& operator=(const JpegCompressor&) = delete;
};

std::string EncodeJpeg(const RgbaImage& image, bool progressive) {
    JpegCompressor jpeg;
    // libjpeg allocates the output buffer and fills in `buffer` and `size` by the time
    // jpeg_finish_compress returns.
    jpeg_mem_dest(&jpeg.info, &jpeg.buffer, &jpeg.size);
    jpeg.info.image_width = static_cast<JDIMENSION>(image.width);
    jpeg.info.image_height = static_cast<JDIMENSION>(image.height);
    jpeg.info.input_components = 4;
    // Four-byte RGBA input lets rows go straight from the RgbaImage without conversion.
    jpeg.info.in_color_space = JCS_EXT_RGBA;
    // jpeg_set_defaults must come after in_color_space is set, because it picks its defaults from
    // it.
    jpeg_set_defaults(&jpeg.info);
    jpeg_set_quality(&jpeg.info, 85, TRUE);
    // Progression is set after the defaults, which would otherwise replace it.
    if (progressive) jpeg_simple_progression(&jpeg.info);
    jpeg_start_compress(&jpeg.info, TRUE);
    while (jpeg.info.next_scanline < jpeg.info.image_height) {
        // Rows are fed one at a time, with next_scanline, which libjpeg advances, used as the row
        // index.
        JSAMPROW row = const_cast<JSAMPROW>(image.Pixel(0, static_cast<int>(jpeg.info.next_scanline)));
        jpeg_write_scanlines(&jpeg.info, &row, 1);
    }
    jpeg_finish_compress(&jpeg.info);
    // Copied out before the compressor's destructor frees the buffer.
    return std::string(reinterpret_cast<const char*>(jpeg.buffer), jpeg.size);
}

// Little-endian: 54 written as 4 bytes gives 54, 0, 0, 0.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string EncodeBmp24(const RgbaImage& image) {
    // Each row's byte count is rounded up to a multiple of 4. 4000 * 3 = 12000 needs no padding,
    // while a width of 5 would give 15 rounded to 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(image.height);
    std::string out = "BM";
    // The file header is 14 bytes ("BM", file size, reserved, pixel offset), and a 40-byte info
    // header follows, so pixels start at 54.
    PutLe(out, 54 + pixels, 4), PutLe(out, 0, 4), PutLe(out, 54, 4);
    PutLe(out, 40, 4), PutLe(out, static_cast<std::uint32_t>(image.width), 4);
    // A positive height marks bottom-up rows: one plane, 24 bits per pixel, no compression.
    PutLe(out, static_cast<std::uint32_t>(image.height), 4), PutLe(out, 1, 2), PutLe(out, 24, 2);
    PutLe(out, 0, 4), PutLe(out, pixels, 4), PutLe(out, 2835, 4), PutLe(out, 2835, 4), PutLe(out, 0, 4), PutLe(out, 0, 4);
    // Rows are written last first, each pixel as blue, green, red, and padded with zeros to the
    // stride.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            out += {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0])};
        }
        out.append(stride - static_cast<std::uint32_t>(image.width) * 3, '\0');
    }
    return out;
}

// The pictures as files in a private folder, read back for the timing.
class Pictures {
public:
    // mkdtemp fills in the X's of `pattern` in place. Because Files() builds this on first use, a
    // failure throws from the first decode benchmark's set-up, outside timing.
    Pictures() {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/quillery-image-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        const RgbaImage photo = Photo();
        jpeg = WriteAndRead("photo.jpg", EncodeJpeg(photo, false));
        progressiveJpeg = WriteAndRead("photo-progressive.jpg", EncodeJpeg(photo, true));
        png = WriteAndRead("photo.png", quillery::platform::EncodePng(photo).value());
        bmp = WriteAndRead("photo.bmp", EncodeBmp24(photo));
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~Pictures() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    std::string jpeg, progressiveJpeg, png, bmp;

private:
    // Each encoding goes through the disk and back. The write stream is closed at the end of its
    // statement, before the read starts.
    std::string WriteAndRead(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder_;
};

// Built on the first call, so encoding never falls inside a timed loop. BM_AllocateRgba12MP never
// calls it.
const Pictures& Files() {
    static const Pictures pictures;
    return pictures;
}

template <typename Decode>
void Run(benchmark::State& state, const std::string& file, Decode decode) {
    for (auto _ : state) {
        auto image = decode(file);
        if (!image || image->width != kWidth) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image);
    }
    // Items are pixels, 12,000,000 per iteration, so rates from different formats compare
    // directly.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);  // pixels
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

// The floor every decoder pays: making (and so touching) the 48 MB picture.
void BM_AllocateRgba12MP(benchmark::State& state) {
    for (auto _ : state) {
        RgbaImage image(kWidth, kHeight);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_DecodeJpeg12MP(benchmark::State& state) {
    Run(state, Files().jpeg, [](const std::string& f) { return quillery::platform::DecodeJpeg(f); });
}
void BM_DecodeJpegProgressive12MP(benchmark::State& state) {
    Run(state, Files().progressiveJpeg, [](const std::string& f) { return quillery::platform::DecodeJpeg(f); });
}
void BM_DecodePng12MP(benchmark::State& state) {
    Run(state, Files().png, [](const std::string& f) { return quillery::platform::DecodePng(f); });
}
void BM_DecodeBmp12MP(benchmark::State& state) {
    Run(state, Files().bmp, [](const std::string& f) { return quillery::platform::DecodeBmp(f); });
}

BENCHMARK(BM_AllocateRgba12MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpeg12MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpegProgressive12MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePng12MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBmp12MP)->Unit(benchmark::kMillisecond);

}  // namespace
