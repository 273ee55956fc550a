#pragma once
// The margins of one container as layout goes down it: list levels push the
// left margin in by 35 pixels each, floating images push the left or right
// margin in for their height.  Every record holds an offset from its edge
// and the y range (bottom exclusive) where it applies.
#include <vector>

namespace quillery {

class TImageObj;

struct IndentRec {
    int X = 0;       // left records: offset from LeftEdge; right records: negative offset from RightEdge
    int Top = 0;
    int Bottom = 0;  // exclusive
    int Level = 0;   // 0 for a floating image (or an ended level), else the list level
};

class IndentManager {
public:
    static constexpr int kLevelIndent = 35;
    static constexpr int kOpenBottom = 9999999;
    // No margin, and no width the layout adds up, reaches further than this:
    // far past any page, and a few such values still add up exactly, however
    // many floats stand side by side or images in one line.
    static constexpr int kMaxReach = 1 << 24;

    int Width = 0;
    int ClipWidth = 0;
    int CurrentLevel = 0;
    int LeftEdge = 0;
    int RightEdge = 0;
    std::vector<IndentRec> LeftList;
    std::vector<IndentRec> RightList;

    void Reset();
    void Init(int leftEdge, int rightEdge);

    int LeftAt(int y) const;
    int RightAt(int y) const;
    void SetLevel(int y, int level);
    // Places a left or right floating image at y and sets its FloatX.
    void AddFloat(int y, TImageObj& image);
    // Places a floating box (a floating table) of `width` pixels plus a gap
    // of `gap` on its inner side, from y for `height` pixels, at the left or
    // right margin.  Returns the box's left, relative to LeftEdge.
    int AddFloatBox(int y, bool left, int width, int gap, int height);
    int FloatBottom() const;
    void ClearY(int& left, int& right) const;
    int LevelBottom() const;
    // Drops the records that end above y: layout goes down a container,
    // so they can no longer narrow a line.  The lowest bottoms stay known.
    void Prune(int y);

private:
    void NoteFloatBottom(bool left, int bottom);

    static constexpr int kNone = -1;
    int floatBottom_ = kNone;  // lowest bottom of the level-0 records of both lists
    int clearLeft_ = kNone;    // of the level-0 left records
    int clearRight_ = kNone;   // of the right records
};

}  // namespace quillery
