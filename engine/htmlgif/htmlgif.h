#pragma once
// GIF images (GIF87a and GIF89a) for the HTML engine: every frame decoded
// once, frames composed as the format's disposal methods say into one RGBA
// picture (alpha 0 where the image is transparent), and the animation stepped
// by the document's 50 ms timer.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rgba_image.h"

namespace quillery {

class TGIFImage {
public:
    static constexpr int kMaxFrames = 256;
    // The frames of one image hold at most this many pixels together; a frame
    // that would pass it ends the reading like a frame that cannot be read.
    static constexpr std::int64_t kMaxTotalFramePixels = 4 * platform::kMaxImagePixels;
    static constexpr std::int64_t kNoPixelLimit = std::numeric_limits<std::int64_t>::max();

    TGIFImage();
    ~TGIFImage();
    TGIFImage(const TGIFImage&) = delete;
    TGIFImage& operator=(const TGIFImage&) = delete;

    // Full loads decode every frame; the Info loads read sizes and frames
    // only.  False (and nothing kept) when the data is no GIF or fails.
    bool ReadStream(std::string_view data);
    bool ReadFile(const std::string& fileName);
    bool ReadStreamInfo(std::string_view data);
    bool ReadFileInfo(const std::string& fileName);

    // A copy with its own composition and animation state, at frame 1: every
    // document use of an animated GIF runs its own animation.
    std::unique_ptr<TGIFImage> CreateCopy() const;

    bool Empty() const;
    bool InfoOnly() const;
    // The pixels a full load holds: every frame's, and the composition's.
    // Known after an Info load already, so a caller can refuse an image
    // before its frames are decoded.
    std::int64_t DecodedPixels() const;
    int Width() const;
    int Height() const;
    int FrameCount() const;
    bool IsAnimated() const;
    bool IsTransparent() const;
    int BitsPerPixel() const;    // of the global table, raised to the largest local one's
    int LoopCount() const;       // 1 without a NETSCAPE2.0 block; 0 loops for ever
    int FrameDelay(int frame) const;  // milliseconds, frame counted from 1
    int FrameDisposal(int frame) const;
    std::string FrameComment(int frame) const;

    bool Animate() const;
    // Starting the animation restarts the iteration count and the delay of
    // the current frame from `nowMs`.
    void SetAnimate(bool on, std::uint32_t nowMs);
    int CurrentFrame() const;
    void SetCurrentFrame(int frame);
    bool Visible() const;
    void SetVisible(bool visible);
    int Speed() const;  // percent, 100
    void SetSpeed(int percent);

    // The current composition, Width() x Height().
    const platform::RgbaImage& Composition() const;
    // Frame 1 composed on its own (empty when Empty() or InfoOnly()).
    platform::RgbaImage FirstFrameBitmap() const;

    // Advances the animation when the current frame's delay has passed since
    // the last change; true when the picture changed and must be redrawn.
    // The document calls it every 50 ms, which stretches shorter delays (and
    // 0) to 50 ms and rounds others up to the next tick.
    bool AnimationStep(std::uint32_t nowMs);

private:
    bool Load(std::string_view data, bool infoOnly);

    struct State;
    std::unique_ptr<State> state_;
};

struct GifLoad {
    std::unique_ptr<TGIFImage> image;  // none when the data gave no GIF
    bool nonAnimated = true;
};

// Loads hidden and not animating; the user sets Visible and Animate.  An
// image whose full load would hold more than `maxPixels` (DecodedPixels) is
// not decoded and gives none.
GifLoad CreateGIFFromStream(std::string_view data, std::int64_t maxPixels = TGIFImage::kNoPixelLimit);
GifLoad CreateGIFFromFile(const std::string& fileName, std::int64_t maxPixels = TGIFImage::kNoPixelLimit);

}  // namespace quillery
