/*
 * Tracks a container's left and right margins as layout moves down it. List levels and left floats
 * add records to LeftList, right floats add them to RightList, and LeftAt or RightAt take the
 * record reaching furthest in at a given y. Floats and ended levels also raise the lowest bottoms
 * used by FloatBottom and ClearY, and Prune drops records above y without losing those bottoms.
 */
#include "engine/htmlsubs/indent.h"

#include <algorithm>

#include "engine/htmlsubs/image_obj.h"

namespace quillery {
namespace {

bool Covers(const IndentRec& r, int y) { return y >= r.Top && y < r.Bottom; }

}  // namespace

void IndentManager::Reset() {
    LeftList.clear();
    RightList.clear();
    floatBottom_ = clearLeft_ = clearRight_ = kNone;
}

void IndentManager::NoteFloatBottom(bool left, int bottom) {
    floatBottom_ = std::max(floatBottom_, bottom);
    int& side = left ? clearLeft_ : clearRight_;
    side = std::max(side, bottom);
}

void IndentManager::Prune(int y) {
    const auto ended = [y](const IndentRec& r) { return r.Bottom < y; };
    std::erase_if(LeftList, ended);
    std::erase_if(RightList, ended);
}

void IndentManager::Init(int leftEdge, int rightEdge) {
    LeftEdge = leftEdge;
    RightEdge = rightEdge;
    CurrentLevel = 0;
}

int IndentManager::LeftAt(int y) const {
    int x = 0;
    for (const IndentRec& r : LeftList) {
        // Left offsets are never negative, so the deepest covering record wins; with none, the
        // margin is LeftEdge.
        if (Covers(r, y)) x = std::max(x, r.X);
    }
    return x + LeftEdge;
}

int IndentManager::RightAt(int y) const {
    int x = 0;
    for (const IndentRec& r : RightList) {
        // Right offsets are zero or negative, so min picks the one reaching furthest in.
        if (Covers(r, y)) x = std::min(x, r.X);
    }
    return x + RightEdge;
}

void IndentManager::SetLevel(int y, int level) {
    if (level > CurrentLevel) {
        // One open-ended record per level entered, each 35 beyond the margin at y (floats
        // included): two levels from margin 0 give 35 and 70.
        for (int l = CurrentLevel + 1; l <= level; ++l) {
            LeftList.push_back(IndentRec{LeftAt(y) - LeftEdge + kLevelIndent, y, kOpenBottom, l});
        }
    } else if (level < CurrentLevel) {
        for (IndentRec& r : LeftList) {
            if (r.Level > level) {
                // An ended level becomes level 0 and ends just above y, so from then on it counts
                // like a left float for clearing.
                r.Level = 0;
                r.Bottom = y - 1;
                NoteFloatBottom(true, r.Bottom);
            }
        }
    }
    CurrentLevel = level;
}

void IndentManager::AddFloat(int y, TImageObj& image) {
    const bool left = image.Align == ImageAlign::Left;
    const int x = AddFloatBox(y, left, image.ImageWidth, image.HSpace, image.ImageHeight);
    image.FloatX = left ? x : LeftEdge + x;
}

int IndentManager::AddFloatBox(int y, bool left, int width, int gap, int height) {
    const int bottom = y + height;
    const int room = width + gap;
    if (left) {
        const int x = LeftAt(y) - LeftEdge;
        // Capped at kMaxReach so that stacked floats cannot overflow.
        LeftList.push_back(IndentRec{std::min(x + room, kMaxReach), y, bottom, 0});
        NoteFloatBottom(true, bottom);
        return x;
    }
    // With RightEdge 600, LeftEdge 0, width 100 and gap 5, x is -105 and the box's left is 600 -
    // 105 + 5 = 500, the gap lying on its inner side.
    const int x = std::max(RightAt(y) - RightEdge - room, -kMaxReach);
    RightList.push_back(IndentRec{x, y, bottom, 0});
    NoteFloatBottom(false, bottom);
    return RightEdge + x + gap - LeftEdge;
}

int IndentManager::FloatBottom() const { return std::max(0, floatBottom_); }

void IndentManager::ClearY(int& left, int& right) const {
    // Clearing starts one pixel below the lowest bottom, or at 0 when no float was recorded.
    left = clearLeft_ == kNone ? 0 : clearLeft_ + 1;
    right = clearRight_ == kNone ? 0 : clearRight_ + 1;
}

int IndentManager::LevelBottom() const {
    // The record of the current level is the innermost open one; floats
    // further right than it reach into the list.
    int levelX = 0;
    for (const IndentRec& r : LeftList) {
        if (r.Level == CurrentLevel && r.Level > 0) levelX = r.X;
    }
    int bottom = 0;
    bool any = false;
    for (const IndentRec& r : LeftList) {
        if (r.X > levelX) {
            bottom = std::max(bottom, r.Bottom);
            any = true;
        }
    }
    // One past the lowest bottom among left records reaching past the current level's, or 0 when
    // there is none.
    return any ? bottom + 1 : 0;
}

}  // namespace quillery
