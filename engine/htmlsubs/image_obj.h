#pragma once
// An inline image of a text section: where it stands in the text (its
// byte 4), how its size follows from HEIGHT, WIDTH and the picture, how it
// aligns or floats, and the picture itself (or a placeholder while it is
// pending, missing, or images are not shown).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/htmlgif/htmlgif.h"
#include "engine/htmlun2/attributes.h"
#include "engine/htmlun2/free_list.h"
#include "engine/image_cache/image_cache.h"
#include "platform/core/canvas.h"

namespace quillery {

class TCell;
class TFontObj;
class TFormControlObj;
class TSectionList;

enum class ImageAlign : std::uint8_t { Top = 0, Middle = 1, Bottom = 2, Left = 3, Right = 4 };

// What stands in for a picture.
enum class ImagePlaceholder : std::uint8_t { None, Pending, Error };

class TImageObj {
public:
    // From an IMG tag's attributes, at position `pos` of the section text.
    TImageObj(TSectionList& owner, TCell* cell, int pos, const TAttributeList& attributes);
    // A copy for another document (a print copy): the picture is shared,
    // a GIF copied so that it animates on its own, the cache use raised.
    TImageObj(TSectionList& owner, const TImageObj& source);
    ~TImageObj();
    TImageObj(const TImageObj&) = delete;
    TImageObj& operator=(const TImageObj&) = delete;

    int Pos;
    int ImageHeight = 0;  // laid-out size, border included
    int ImageWidth = 0;
    int SpecHeight = 0;   // HEIGHT (at least 1), 0 if none
    int SpecWidth = 0;    // WIDTH, 0 if none
    bool PercentWidth = false;
    int ObjHeight = 0;    // size without the border
    int ObjWidth = 0;
    std::string Source;
    std::string Alt;
    ImageAlign Align = ImageAlign::Bottom;
    bool NoBorder = false;
    std::uint8_t Transparent = 0;
    bool IsMap = false;
    bool UseMap = false;
    std::string MapName;
    bool HasBorder = false;
    bool SizeFixed = false;
    int FloatX = 0;
    int FloatY = 0;  // top of a floating image relative to its section's top, set by layout
    int PaintX = 0;
    int PaintY = 0;
    bool Painted = false;  // PaintX and PaintY hold a real place
    int HSpace = 5;
    bool Shown = false;  // drawn by the last paint (the animation timer redraws only those)
    TFormControlObj* FormControl = nullptr;  // an image button, owned by its section
    TCell* Cell = nullptr;

    bool IsFloat() const { return Align == ImageAlign::Left || Align == ImageAlign::Right; }
    TSectionList& Owner() const { return *owner_; }

    // Settles the picture (first use) and the laid-out size for the
    // available width; `run` is the image's font run.
    void Measure(platform::TextMeasurer& measurer, int availableWidth, const TFontObj& run);

    // Draws the image with its top-left at (x, top) in canvas coordinates
    // and records PaintX/PaintY (document coordinates: top + yOffset).
    void Draw(platform::Canvas& canvas, int x, int top, int yOffset, const TFontObj& run);

    // The picture arrived (or failed) after it was pending: measured again
    // at the next layout.
    void ImageArrived();

    // What stands in for the picture (Pending for every image while the
    // document does not show images).
    ImagePlaceholder Placeholder() const;
    // The picture to draw: the current GIF frame, the still picture, or the
    // placeholder's bitmap.
    const platform::RgbaImage& Picture() const;
    TGIFImage* Gif() const { return gif_.get(); }

private:
    void Fetch();
    void UsePlaceholder(ImagePlaceholder kind);
    void SettleSize(platform::TextMeasurer& measurer, int availableWidth);
    void DrawPlaceholderText(platform::Canvas& canvas, int x, int top, const TFontObj& run);
    void ReleaseCacheUse();

    TSectionList* owner_;
    SharedPicture picture_;
    std::shared_ptr<TGIFImage> gif_;
    ImagePlaceholder placeholder_ = ImagePlaceholder::None;
    bool fetched_ = false;
    std::string cacheName_;  // the key the cache knows the picture by; empty when none is held
};

// A section's images, in text order.  Most paragraphs have none: the list
// is made with the first image, and until then costs one pointer.
class TImageObjList {
public:
    using Items = TFreeList<TImageObj>;

    // Takes the image over and returns it (a null image is not added).
    TImageObj* Add(std::unique_ptr<TImageObj> image);
    std::size_t Count() const { return items_ ? items_->Count() : 0; }
    bool Empty() const { return Count() == 0; }
    TImageObj& operator[](std::size_t index) { return (*items_)[index]; }
    const TImageObj& operator[](std::size_t index) const { return (*items_)[index]; }
    // Iteration yields the owning pointers, as a TFreeList's does.
    const std::unique_ptr<TImageObj>* begin() const { return items_ ? items_->begin() : nullptr; }
    const std::unique_ptr<TImageObj>* end() const { return items_ ? items_->end() : nullptr; }

    // The image whose byte is at pos, or null.
    TImageObj* ImageAt(int pos) const;
    // Characters from pos to the next image at or after it; 9999 if none.
    int NextImage(int pos) const;
    // The image whose last painted rectangle (border excluded) holds the
    // document point, with the point inside the picture.
    TImageObj* ImageHitAt(int x, int y, int& insideX, int& insideY) const;

private:
    std::unique_ptr<Items> items_;
};

}  // namespace quillery
