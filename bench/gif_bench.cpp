// Decoding a large animated GIF (100 frames of 500 x 500) and composing all
// its frames: TGIFImage against giflib's DGifSlurp with a composition written
// here to do the same work (disposal methods, transparency, RGBA output).
//
//   QUILLERY_BENCH_GIF   a GIF to use instead of the generated one
//
// The generated GIF is made once at start-up by ImageMagick's `convert` from
// frames drawn here (gradients, moving discs, a little noise), so its LZW
// data is what a real encoder writes.  giflib is loaded at run time
// (libgif.so.7, package libgif7; the header comes from libgif-dev); without
// it only TGIFImage is timed.  Before timing, every composed frame of both is
// compared, and a difference stops the benchmark.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/htmlgif/htmlgif.h"

#if __has_include(<gif_lib.h>)
#include <gif_lib.h>
// Set only when giflib's header is found at build time. The library itself is still looked up at
// run time by Giflib::Get, so BM_Giflib can be built and yet skipped.
#define QUILLERY_HAVE_GIFLIB 1
#endif

namespace {

using quillery::platform::RgbaImage;

// Side of each generated frame, in pixels; each PPM carries 500 * 500 * 3 = 750,000 bytes of pixel
// data.
constexpr int kSide = 500;
// Also reported as the "frames" counter by BM_TGIFImage, even when QUILLERY_BENCH_GIF supplies
// another GIF.
constexpr int kFrames = 100;

// Frame `frame` of the animation: two slowly moving waves, a diagonal ramp
// with a little noise, and three discs of pure colour circling.
std::array<double, 3> Colour(int x, int y, int frame, unsigned noise) {
    // Each disc's centre moves around (250, 250) with a reach of 180, and a pixel within 50 of it
    // (50 squared is 2500) takes pure red, green or blue. Where discs overlap, the lower-numbered
    // one wins. At frame 0, disc 0's centre is (430, 250).
    for (int disc = 0; disc < 3; ++disc) {
        const double cx = 250 + 180 * std::cos(frame / 16.0 + disc * 2.1);
        const double cy = 250 + 180 * std::sin(frame / 11.0 + disc);
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 2500) return {255.0 * (disc == 0), 255.0 * (disc == 1), 255.0 * (disc == 2)};
    }
    // Outside the discs, red and green are waves of 128 ± 100. Blue is a ramp, (x + y + 5 * frame)
    // % 512 / 2, in 0..255.5, plus the top four noise bits minus 8, a shift of -8..+7. Blue can
    // therefore leave 0..255, and WriteFrame clamps it.
    return {128 + 100 * std::sin((x + 3 * frame) / 40.0), 128 + 100 * std::cos((y - 2 * frame) / 55.0),
            (x + y + 5 * frame) % 512 / 2.0 + static_cast<double>(noise >> 28) - 8};
}

void WriteFrame(const std::string& path, int frame) {
    std::string ppm = "P6\n" + std::to_string(kSide) + " " + std::to_string(kSide) + "\n255\n";
    // The seed depends only on the frame, so every run draws the same frames. The generator is
    // stepped once per pixel before Colour reads its top bits.
    unsigned noise = 12345u + static_cast<unsigned>(frame);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            noise = noise * 1103515245u + 12345u;
            for (const double value : Colour(x, y, frame, noise)) ppm.push_back(static_cast<char>(std::clamp(value, 0.0, 255.0)));
        }
    }
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before convert reads it.
    std::ofstream(path, std::ios::binary) << ppm;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns the given file's bytes, or a GIF built by convert from generated frames. It returns an
// empty string when the folder or convert fails, and SamePictures turns that into a skip. Once the
// folder exists, it is removed whether convert worked or not.
std::string MakeGif() {
    if (const char* given = std::getenv("QUILLERY_BENCH_GIF"); given && *given) return ReadAll(given);
    char folder[] = "/tmp/quillery-gif-bench-XXXXXX";
    if (!mkdtemp(folder)) return {};
    const std::string dir = folder;
    for (int frame = 0; frame < kFrames; ++frame) {
        char name[32];
        // Zero-padded names (f000 to f099) make the shell's f*.ppm expand in frame order.
        std::snprintf(name, sizeof name, "/f%03d.ppm", frame);
        WriteFrame(dir + name, frame);
    }
    const std::string command = "convert -delay 4 -loop 0 '" + dir + "'/f*.ppm '" + dir + "/anim.gif'";
    const std::string gif = std::system(command.c_str()) == 0 ? ReadAll(dir + "/anim.gif") : std::string();
    std::system(("rm -rf '" + dir + "'").c_str());
    return gif;
}

// Built on the first call and then shared by both benchmarks and the picture check, so making the
// GIF is never timed.
const std::string& Gif() {
    static const std::string gif = MakeGif();
    return gif;
}

// ---- TGIFImage ----------------------------------------------------------

void QuilleryFrames(const std::string& data, std::vector<RgbaImage>* pictures) {
    // ReadStream failing leaves `pictures` empty, which SamePictures reports as unreadable.
    quillery::TGIFImage image;
    if (!image.ReadStream(data)) return;
    // Frames are numbered from 1. After SetCurrentFrame, Composition is the whole canvas as that
    // frame shows it; it is copied only when `pictures` is given.
    for (int frame = 1; frame <= image.FrameCount(); ++frame) {
        image.SetCurrentFrame(frame);
        if (pictures) pictures->push_back(image.Composition());
    }
    // Keeps the last composition alive so the timed run, which collects nothing, still composes.
    benchmark::DoNotOptimize(image.Composition().pixels.data());
}

#ifdef QUILLERY_HAVE_GIFLIB
// ---- giflib, loaded at run time -------------------------------------------

struct Giflib {
    decltype(&DGifOpen) open = nullptr;
    decltype(&DGifSlurp) slurp = nullptr;
    decltype(&DGifCloseFile) close = nullptr;
    decltype(&DGifSavedExtensionToGCB) controlBlock = nullptr;

    // Loads the library and looks up its four functions once. The handle is never closed, so the
    // pointers stay valid. Callers get null unless all four were found, never a partial set.
    static const Giflib* Get() {
        static const Giflib library = [] {
            Giflib lib;
            if (void* handle = dlopen("libgif.so.7", RTLD_NOW)) {
                lib.open = reinterpret_cast<decltype(&DGifOpen)>(dlsym(handle, "DGifOpen"));
                lib.slurp = reinterpret_cast<decltype(&DGifSlurp)>(dlsym(handle, "DGifSlurp"));
                lib.close = reinterpret_cast<decltype(&DGifCloseFile)>(dlsym(handle, "DGifCloseFile"));
                lib.controlBlock = reinterpret_cast<decltype(&DGifSavedExtensionToGCB)>(dlsym(handle, "DGifSavedExtensionToGCB"));
            }
            return lib;
        }();
        return library.open && library.slurp && library.close && library.controlBlock ? &library : nullptr;
    }
};

// Read cursor over the GIF bytes, passed to giflib as UserData. `data` must outlive the open file.
struct Reader {
    const std::string* data;
    std::size_t pos = 0;
};

// Copies at most `count` bytes and fewer near the end. With 10 bytes left and 256 asked for, it
// copies 10 and returns 10; after that it returns 0.
int ReadFromMemory(GifFileType* file, GifByteType* out, int count) {
    auto* reader = static_cast<Reader*>(file->UserData);
    const std::size_t take = std::min(static_cast<std::size_t>(count), reader->data->size() - reader->pos);
    std::memcpy(out, reader->data->data() + reader->pos, take);
    reader->pos += take;
    return static_cast<int>(take);
}

struct FrameBox {
    int left, top, right, bottom;
};

// The frame's rectangle on the canvas, with right and bottom clipped to the canvas. A frame with
// Left 450 and Width 100 on the 500-wide canvas gets right = 500.
FrameBox BoxOf(const SavedImage& frame, const RgbaImage& canvas) {
    const GifImageDesc& d = frame.ImageDesc;
    return {d.Left, d.Top, std::min(d.Left + d.Width, canvas.width), std::min(d.Top + d.Height, canvas.height)};
}

void ComposeGiflibFrame(RgbaImage& canvas, const SavedImage& frame, const ColorMapObject* map, int transparent) {
    const FrameBox box = BoxOf(frame, canvas);
    for (int y = box.top; y < box.bottom; ++y) {
        // Source rows step by the frame's own Width rather than the clipped width, so clipping
        // drops the columns past the canvas edge without shifting later rows.
        const GifByteType* in = frame.RasterBits + static_cast<std::size_t>(y - box.top) * frame.ImageDesc.Width;
        std::uint8_t* out = canvas.Pixel(box.left, y);
        for (int x = box.left; x < box.right; ++x, ++in, out += 4) {
            // A transparent index leaves whatever earlier frames left on the canvas.
            if (*in == transparent) continue;
            // An index with no colour map, or beyond the map's ColorCount, is painted opaque
            // black.
            const bool known = map && *in < map->ColorCount;
            out[0] = known ? map->Colors[*in].Red : 0;
            out[1] = known ? map->Colors[*in].Green : 0;
            out[2] = known ? map->Colors[*in].Blue : 0;
            out[3] = 255;
        }
    }
}

// Starts each frame from defaults: no disposal, no delay, no transparency. A frame without a
// control block keeps these because the lookup's result is ignored. anyTransparent becomes true if
// any frame names a transparent index, and this decides the background alpha everywhere.
std::vector<GraphicsControlBlock> ControlBlocks(const Giflib& lib, GifFileType* file, bool& anyTransparent) {
    std::vector<GraphicsControlBlock> controls(static_cast<std::size_t>(file->ImageCount));
    anyTransparent = false;
    for (int i = 0; i < file->ImageCount; ++i) {
        controls[i] = GraphicsControlBlock{0, false, 0, NO_TRANSPARENT_COLOR};
        lib.controlBlock(file, i, &controls[i]);
        anyTransparent = anyTransparent || controls[i].TransparentColor != NO_TRANSPARENT_COLOR;
    }
    return controls;
}

// Undoes one frame inside its clipped box. DISPOSE_PREVIOUS copies back the rows saved before the
// frame was drawn. DISPOSE_BACKGROUND and higher modes fill the box with black, transparent when
// any frame uses transparency and opaque otherwise. Lower modes leave the frame in place.
void DisposeGiflibFrame(RgbaImage& canvas, const FrameBox& box, int disposal, bool anyTransparent,
                        const std::vector<std::uint8_t>& saved) {
    const std::size_t rowBytes = static_cast<std::size_t>(box.right - box.left) * 4;
    const std::uint8_t background[4] = {0, 0, 0, anyTransparent ? std::uint8_t{0} : std::uint8_t{255}};
    for (int y = box.top; y < box.bottom; ++y) {
        std::uint8_t* row = canvas.Pixel(box.left, y);
        if (disposal == DISPOSE_PREVIOUS) {
            std::memcpy(row, saved.data() + static_cast<std::size_t>(y - box.top) * rowBytes, rowBytes);
        } else if (disposal >= DISPOSE_BACKGROUND) {
            for (std::size_t x = 0; x < rowBytes; x += 4) std::memcpy(row + x, background, 4);
        }
    }
}

// Composes the slurped frames the way the format says.
void ComposeGiflibFrames(const Giflib& lib, GifFileType* file, std::vector<RgbaImage>* pictures) {
    bool anyTransparent = false;
    const std::vector<GraphicsControlBlock> controls = ControlBlocks(lib, file, anyTransparent);
    RgbaImage canvas(file->SWidth, file->SHeight);
    // The canvas starts as the same black background that disposal later restores, with alpha
    // chosen by anyTransparent.
    for (std::size_t i = 0; i < canvas.pixels.size(); i += 4) canvas.pixels[i + 3] = anyTransparent ? 0 : 255;
    std::vector<std::uint8_t> saved;
    for (int i = 0; i < file->ImageCount; ++i) {
        const SavedImage& frame = file->SavedImages[i];
        const FrameBox box = BoxOf(frame, canvas);
        // Saved before drawing, and only for frames that dispose to previous. The buffer holds the
        // clipped box row by row, in the layout DisposeGiflibFrame reads back.
        if (controls[i].DisposalMode == DISPOSE_PREVIOUS) {
            saved.clear();
            for (int y = box.top; y < box.bottom; ++y) saved.insert(saved.end(), canvas.Pixel(box.left, y), canvas.Pixel(box.right, y));
        }
        // A frame's local colour map takes precedence over the global one.
        ComposeGiflibFrame(canvas, frame, frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : file->SColorMap,
                           controls[i].TransparentColor);
        // The snapshot is taken before disposal, so each picture is the frame as shown; disposal
        // then prepares the canvas for the next frame.
        if (pictures) pictures->push_back(canvas);
        DisposeGiflibFrame(canvas, box, controls[i].DisposalMode, anyTransparent, saved);
    }
    benchmark::DoNotOptimize(canvas.pixels.data());
}

// DGifSlurp decodes every frame into SavedImages. Composition runs only when that succeeds, but
// the file is closed either way.
void GiflibFrames(const Giflib& lib, const std::string& data, std::vector<RgbaImage>* pictures) {
    Reader reader{&data};
    int error = 0;
    GifFileType* file = lib.open(&reader, ReadFromMemory, &error);
    if (!file) return;
    if (lib.slurp(file) == GIF_OK) ComposeGiflibFrames(lib, file, pictures);
    lib.close(file, &error);
}
#endif

// Both decoders must give the same pictures before either is timed.
bool SamePictures(benchmark::State& state) {
    // Computed once, on the first call from either benchmark, so the comparison is never timed. An
    // empty string means the check passed. Without giflib, only TGIFImage's ability to read the
    // GIF is checked.
    static const std::string problem = [] {
        if (Gif().empty()) return std::string("no GIF: ImageMagick's convert failed or QUILLERY_BENCH_GIF is unreadable");
        std::vector<RgbaImage> ours;
        QuilleryFrames(Gif(), &ours);
        if (ours.empty()) return std::string("TGIFImage could not read the GIF");
#ifdef QUILLERY_HAVE_GIFLIB
        if (const Giflib* lib = Giflib::Get()) {
            std::vector<RgbaImage> theirs;
            GiflibFrames(*lib, Gif(), &theirs);
            // Vector comparison: the frame counts must match, and then each pair of pictures must
            // compare equal.
            if (ours != theirs) return std::string("TGIFImage and giflib compose different pictures");
        }
#endif
        return std::string();
    }();
    // Because `problem` is static, every benchmark that calls this after a failure is skipped with
    // the same reason.
    if (!problem.empty()) state.SkipWithError(problem.c_str());
    return problem.empty();
}

void BM_TGIFImage(benchmark::State& state) {
    if (!SamePictures(state)) return;
    // With no picture list, nothing is copied, and only decoding and composing are timed.
    for (auto _ : state) QuilleryFrames(Gif(), nullptr);
    // Throughput is reckoned on the compressed GIF's size, not on the composed pixels.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Gif().size()));
    state.counters["frames"] = kFrames;
}
BENCHMARK(BM_TGIFImage)->Unit(benchmark::kMillisecond);

#ifdef QUILLERY_HAVE_GIFLIB
void BM_Giflib(benchmark::State& state) {
    const Giflib* lib = Giflib::Get();
    if (!lib) {
        state.SkipWithError("libgif.so.7 not found");
        return;
    }
    if (!SamePictures(state)) return;
    for (auto _ : state) GiflibFrames(*lib, Gif(), nullptr);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Gif().size()));
}
BENCHMARK(BM_Giflib)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
