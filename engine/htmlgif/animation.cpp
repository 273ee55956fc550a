// TGIFImage's animation: composing the current frame, disposing of it, and
// stepping from one frame to the next as time passes.
//
// Time comes from the caller (`nowMs`, a millisecond clock that may wrap).
// The document steps its animated images from one 50 ms timer, so a frame
// stays at least until the first tick at or after its delay: delays shorter
// than 50 ms, and 0, advance at the timer's pace, and a 70 ms delay lasts
// 100 ms.  Nothing here waits or reads a clock.
#include <algorithm>

#include "engine/gif/compose.h"
#include "engine/htmlgif/htmlgif.h"
#include "engine/htmlgif/state.h"

namespace quillery {

std::uint32_t TGIFImage::State::CurrentDelay() const {
    const std::int64_t scaled = std::int64_t{Frame(currentFrame).delayMs} * 100 / speed;
    return static_cast<std::uint32_t>(std::max<std::int64_t>(scaled, 1));
}

void TGIFImage::State::StartComposition() {
    currentFrame = 1;
    iteration = 1;
    firstStep = true;
    saved.clear();
    if (infoOnly) {
        composition = platform::RgbaImage();
        return;
    }
    composition = platform::RgbaImage(file->width, file->height);
    gif::FillBackground(composition, file->transparent);
    Compose(1);
}

void TGIFImage::State::Compose(int frame) {
    if (HasPixels()) gif::ComposeFrame(composition, Frame(frame), saved);
}

void TGIFImage::State::Dispose(int frame) {
    if (HasPixels()) gif::DisposeFrame(composition, Frame(frame), file->transparent, saved);
}

bool TGIFImage::Animate() const { return state_->animate; }

void TGIFImage::SetAnimate(bool on, std::uint32_t nowMs) {
    State& s = *state_;
    if (on == s.animate) return;
    s.animate = on;
    s.iteration = 1;
    if (on && s.FrameCount() > 1) {
        s.delay = s.CurrentDelay();
        s.lastChange = nowMs;
    }
}

int TGIFImage::CurrentFrame() const { return state_->currentFrame; }

void TGIFImage::SetCurrentFrame(int frame) {
    State& s = *state_;
    if (frame == s.currentFrame || s.FrameCount() == 0) return;
    s.Dispose(s.currentFrame);
    s.currentFrame = frame > s.FrameCount() ? 1 : frame <= 0 ? s.FrameCount() : frame;
    s.Compose(s.currentFrame);
}

int TGIFImage::Speed() const { return state_->speed; }
void TGIFImage::SetSpeed(int percent) { state_->speed = std::max(percent, 1); }

bool TGIFImage::AnimationStep(std::uint32_t nowMs) {
    State& s = *state_;
    if (!s.animate || !s.HasPixels()) return false;
    if (nowMs - s.lastChange < s.delay) return false;
    s.lastChange = nowMs;
    const int frames = s.FrameCount();
    if (LoopCount() > 0 && s.currentFrame == frames) {
        if (s.iteration >= LoopCount()) {
            s.animate = false;
            return false;
        }
        ++s.iteration;
    }
    bool changed = false;
    if (s.firstStep) {
        s.firstStep = false;
    } else {
        s.Dispose(s.currentFrame);
        s.currentFrame = s.currentFrame % frames + 1;
        s.Compose(s.currentFrame);
        changed = true;
    }
    s.delay = s.CurrentDelay();
    return changed;
}

}  // namespace quillery
