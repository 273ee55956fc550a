/*
 * Builds an inline image from an IMG tag's attributes, then settles its picture and size during
 * layout and paints it. Measure fetches the picture on first use while the document shows images.
 * SettleSize then derives the size from HEIGHT, WIDTH, a percentage of the available width or the
 * picture itself, unless an earlier pass fixed it, and Draw paints at that size and records where.
 * A fetch that goes pending leaves a Pending placeholder and queues the image in its section list;
 * ImageArrived later clears fetched_ and SizeFixed so the next Measure fetches and sizes again.
 * TImageObjList finds images by text position with binary searches over its text-ordered items.
 */
#include "engine/htmlsubs/image_obj.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/image_cache/builtin_images.h"
#include "engine/htmlsubs/fonts.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlun2/symbols.h"
#include "engine/htmlun2/text_box.h"
#include "engine/image_cache/image_cache.h"
#include "engine/latin1/utf8.h"

namespace quillery {
namespace {

// Each byte goes through unsigned char so that Latin-1 bytes above 127 never reach toupper as
// negative values.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Strips every byte at or below space from both ends, control bytes included; an all-blank string
// becomes empty.
std::string Trimmed(const std::string& text) {
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && static_cast<unsigned char>(text[from]) <= ' ') ++from;
    while (to > from && static_cast<unsigned char>(text[to - 1]) <= ' ') --to;
    return text.substr(from, to - from);
}

// Case and surrounding blanks are ignored; an unknown word keeps the fallback, which the
// constructor passes as the current Align, so a bad ALIGN leaves Bottom or an earlier value.
ImageAlign AlignFromText(const std::string& text, ImageAlign fallback) {
    const std::string value = Upper(Trimmed(text));
    if (value == "TOP") return ImageAlign::Top;
    if (value == "MIDDLE") return ImageAlign::Middle;
    if (value == "BOTTOM") return ImageAlign::Bottom;
    if (value == "LEFT") return ImageAlign::Left;
    if (value == "RIGHT") return ImageAlign::Right;
    return fallback;
}

// The font placeholders write their ALT text in.
platform::FontDescription AltFont() {
    platform::FontDescription d;
    d.face = "Arial";
    d.points = 8;
    return d;
}

}  // namespace

// Attributes are read in order, so a later duplicate overrides an earlier one unless its value is
// rejected.
TImageObj::TImageObj(TSectionList& owner, TCell* cell, int pos, const TAttributeList& attributes)
    : Pos(pos), Cell(cell), owner_(&owner) {
    for (const auto& a : attributes) {
        if (a->Which == SrcSy) {
            Source = Trimmed(a->Name);
        } else if (a->Which == AltSy) {
            Alt = a->Name;
        } else if (a->Which == AlignSy) {
            Align = AlignFromText(a->Name, Align);
        } else if (a->Which == HeightSy) {
            // The clamp turns a HEIGHT of 0 or below into 1, so SpecHeight > 0 always means a
            // HEIGHT was given.
            SpecHeight = std::clamp(a->Value, 1, kMaxAttributePixels);
        } else if (a->Which == WidthSy) {
            // A trailing % marks a percentage: WIDTH="50%" with Value 50 sets PercentWidth and
            // SpecWidth 50, scaled later by the available width; 0%, over 100% and non-positive
            // pixel widths are ignored.
            const bool percent = !a->Name.empty() && a->Name.back() == '%';
            if (percent && a->Value >= 1 && a->Value <= 100) {
                PercentWidth = true;
                SpecWidth = a->Value;
            } else if (!percent && a->Value > 0) {
                SpecWidth = std::min(a->Value, kMaxAttributePixels);
            }
        } else if (a->Which == BorderSy) {
            // Only BORDER=0 suppresses the link border; any other value, negative ones included,
            // leaves it on.
            NoBorder = a->Value == 0;
        } else if (a->Which == TranspSy) {
            Transparent = 1;
        } else if (a->Which == IsMapSy) {
            IsMap = true;
        } else if (a->Which == UseMapSy) {
            UseMap = true;
            // Map names are stored upper-case and without a leading '#', so USEMAP="#nav" gives
            // NAV.
            MapName = Upper(Trimmed(a->Name));
            if (!MapName.empty() && MapName.front() == '#') MapName.erase(0, 1);
        } else if (a->Which == HSpaceSy) {
            // In 64 bits: the most negative int has no absolute value in 32.
            HSpace = static_cast<int>(std::min<std::int64_t>(20, std::abs(std::int64_t{a->Value})));
        }
    }
}

// Layout results and fetched_ are copied as well, so the copy keeps the source's size and does not
// fetch again; Cell starts null and FormControl is not copied.
TImageObj::TImageObj(TSectionList& owner, const TImageObj& source)
    : Pos(source.Pos), ImageHeight(source.ImageHeight), ImageWidth(source.ImageWidth), SpecHeight(source.SpecHeight),
      SpecWidth(source.SpecWidth), PercentWidth(source.PercentWidth), ObjHeight(source.ObjHeight),
      ObjWidth(source.ObjWidth), Source(source.Source), Alt(source.Alt), Align(source.Align),
      NoBorder(source.NoBorder), Transparent(source.Transparent), IsMap(source.IsMap), UseMap(source.UseMap),
      MapName(source.MapName), HasBorder(source.HasBorder), SizeFixed(source.SizeFixed), HSpace(source.HSpace),
      Cell(nullptr), owner_(&owner), picture_(source.picture_), placeholder_(source.placeholder_),
      fetched_(source.fetched_), cacheName_(source.cacheName_) {
    if (source.gif_) {
        gif_ = source.gif_->CreateCopy();
        owner.AnimatedImages.push_back(this);
    }
    // Each object holds its own use of the key, so source and copy each release once in their
    // destructors.
    if (!cacheName_.empty()) ProcessImageCache().AddRef(cacheName_);
}

TImageObj::~TImageObj() { ReleaseCacheUse(); }

// The key is cleared after release, so a later call (from Fetch, then from the destructor) never
// releases it twice.
void TImageObj::ReleaseCacheUse() {
    if (!cacheName_.empty()) ProcessImageCache().Release(cacheName_);
    cacheName_.clear();
}

// Clearing both flags makes the next Measure run Fetch and SettleSize again.
void TImageObj::ImageArrived() {
    fetched_ = false;
    SizeFixed = false;
    ++Owner().MeasureGeneration;
}

// Dropping the picture and GIF makes Picture() fall back to the placeholder bitmap; any held cache
// key stays until the next successful fetch or destruction.
void TImageObj::UsePlaceholder(ImagePlaceholder kind) {
    placeholder_ = kind;
    picture_.reset();
    gif_.reset();
}

// Set first, so every outcome, placeholders included, counts as the one attempt until ImageArrived
// clears it.
void TImageObj::Fetch() {
    fetched_ = true;
    TSectionList& root = Owner();
    if (Source.empty()) {
        UsePlaceholder(ImagePlaceholder::Error);
        Transparent = 1;
        return;
    }
    const std::string name = root.ImageLookupName(Source);
    const std::string key = ImageCacheKey(name);
    // Another image of the document is already loading this key: this one shows Pending and
    // returns without adding itself to PendingImages.
    if (root.IsPending(key)) {
        UsePlaceholder(ImagePlaceholder::Pending);
        return;
    }
    bool pending = false;
    bool fromCache = false;
    // FetchImage may change the transparency through this copy; Transparent takes it only on
    // success.
    std::uint8_t transparent = Transparent;
    FetchedImage fetched = root.FetchImage(name, transparent, pending, fromCache);
    if (pending || fetched.Empty()) {
        UsePlaceholder(pending ? ImagePlaceholder::Pending : ImagePlaceholder::Error);
        if (pending) {
            // Queued under its cache key in the section list's PendingImages.
            root.PendingImages.push_back(TPendingImage{key, this});
        } else {
            Transparent = 1;
        }
        return;
    }
    // The previous key is released before the new one is stored, keeping one use per object.
    ReleaseCacheUse();
    cacheName_ = fetched.key;
    Transparent = transparent;
    placeholder_ = ImagePlaceholder::None;
    if (fetched.gif) {
        // A GIF from the cache is copied so this image animates with its own frame state; a
        // freshly loaded one is used as it is.
        gif_ = fromCache ? std::shared_ptr<TGIFImage>(fetched.gif->CreateCopy()) : fetched.gif;
        gif_->SetVisible(true);
        root.AnimatedImages.push_back(this);
    } else {
        picture_ = fetched.bitmap;
    }
}

// Order matters: Error first, then Pending or nothing loaded, then the GIF's current composition,
// and only then picture_, which is non-null by that point.
const platform::RgbaImage& TImageObj::Picture() const {
    const ImagePlaceholder placeholder = Placeholder();
    if (placeholder == ImagePlaceholder::Error) return ErrorImage();
    if (placeholder == ImagePlaceholder::Pending || (!gif_ && !picture_)) return PendingImage();
    if (gif_) return gif_->Composition();
    return *picture_;
}

// With images off, every image reports Pending whatever was fetched, and its picture is kept.
ImagePlaceholder TImageObj::Placeholder() const {
    return Owner().ShowImages ? placeholder_ : ImagePlaceholder::Pending;
}

void TImageObj::Measure(platform::TextMeasurer& measurer, int availableWidth, const TFontObj& run) {
    // With images off, nothing is fetched and the Pending placeholder sets the box.
    if (Owner().ShowImages && !fetched_) Fetch();
    if (!SizeFixed) SettleSize(measurer, availableWidth);
    // However it came about (a percentage of a wide cell, a long ALT text, a
    // picture scaled in proportion), no image is larger than a tag can ask.
    ObjWidth = std::clamp(ObjWidth, 0, kMaxAttributePixels);
    ObjHeight = std::clamp(ObjHeight, 0, kMaxAttributePixels);
    // The border exists only inside a link without BORDER=0 and adds a pixel on each side, so a
    // 100x50 picture lays out as 102x52.
    HasBorder = !run.UrlTarget().Url.empty() && !NoBorder;
    const int border = HasBorder ? 2 : 0;
    ImageWidth = ObjWidth + border;
    ImageHeight = ObjHeight + border;
}

// A placeholder's size is fixed only when both pixel dimensions are given; otherwise it is
// recomputed on every Measure.
void TImageObj::SettleSize(platform::TextMeasurer& measurer, int availableWidth) {
    const platform::RgbaImage& picture = Picture();
    const int pictureWidth = picture.width;
    const int pictureHeight = picture.height;
    if (Placeholder() != ImagePlaceholder::None) {
        if (SpecHeight > 0 && SpecWidth > 0 && !PercentWidth) {
            ObjWidth = SpecWidth;
            ObjHeight = SpecHeight;
            SizeFixed = true;
            return;
        }
        // Room for the ALT text beside the placeholder picture.
        const platform::Font& font = measurer.GetFont(AltFont());
        // The wider of the placeholder picture and the ALT text plus 26 pixels (the text starts 24
        // in); ALT text 60 pixels wide gives 86.
        ObjWidth = std::max(pictureWidth, font.TextWidth(Utf8Text(Alt)) + 2 + 24);
        ObjHeight = std::max({pictureHeight, 24, font.Metrics().height});
        return;
    }
    // A percentage follows the available width on every pass and never fixes the size: 50% of 600
    // gives 300. The product is taken in 64 bits, and the height is HEIGHT or the picture's, not
    // scaled.
    if (PercentWidth) {
        ObjWidth = static_cast<int>(static_cast<long long>(std::max(0, availableWidth)) * SpecWidth / 100);
        ObjHeight = SpecHeight > 0 ? SpecHeight : pictureHeight;
        return;
    }
    if (SpecHeight > 0 && SpecWidth > 0) {
        ObjWidth = SpecWidth;
        ObjHeight = SpecHeight;
    } else if (SpecHeight > 0) {
        ObjHeight = SpecHeight;
        ObjWidth = pictureHeight > 0 ? static_cast<int>(static_cast<long long>(pictureWidth) * SpecHeight / pictureHeight) : 0;
    } else if (SpecWidth > 0) {
        ObjWidth = SpecWidth;
        ObjHeight = pictureWidth > 0 ? static_cast<int>(static_cast<long long>(pictureHeight) * SpecWidth / pictureWidth) : 0;
    } else {
        ObjWidth = pictureWidth;
        ObjHeight = pictureHeight;
    }
    // Stays fixed until ImageArrived, so later Measure calls skip SettleSize.
    SizeFixed = true;
}

// With a border, the picture sits one pixel in, and PaintX/PaintY mark the picture's corner, so
// hit tests exclude the border.
void TImageObj::Draw(platform::Canvas& canvas, int x, int top, int yOffset, const TFontObj& run) {
    const int shift = HasBorder ? 1 : 0;
    Painted = true;
    PaintX = x + shift;
    PaintY = top + shift + yOffset;
    const platform::Color color = run.TheFont().Color;
    const platform::Rect box{x + shift, top + shift, ObjWidth, ObjHeight};
    if (Placeholder() != ImagePlaceholder::None) {
        // The placeholder icon is drawn 4 pixels in, and only when the box is at least 24 pixels
        // each way.
        if (ObjWidth > 23 && ObjHeight > 23) {
            const platform::RgbaImage& picture = Picture();
            canvas.DrawImage(picture, platform::Rect{box.x + 4, box.y + 4, picture.width, picture.height});
        }
        DrawPlaceholderText(canvas, box.x, box.y, run);
        // A sunken frame outlines the placeholder unless the link border frames it.
        if (!HasBorder) canvas.Frame3D(box, platform::FrameStyle::Sunken, 0xFFFFFF, 0x808080);
    } else {
        if (gif_) Shown = true;
        canvas.DrawImage(Picture(), box);
    }
    if (HasBorder) canvas.FrameRect(platform::Rect{x, top, ImageWidth, ImageHeight}, color);
}

void TImageObj::DrawPlaceholderText(platform::Canvas& canvas, int x, int top, const TFontObj& run) {
    if (Alt.empty()) return;
    const platform::Font& font = canvas.Measurer().GetFont(AltFont());
    const platform::FontMetrics& m = font.Metrics();
    // The ALT text wraps in the area right of the icon: the width less 26 and the height less 4,
    // so a 120x40 box leaves 94x36.
    const TextBox box{ObjWidth - 24 - 2, ObjHeight - 4, m.height};
    const std::vector<std::string> lines =
        WrapTextInBox(Alt, box, [&font](std::string_view text) { return font.TextWidth(Utf8Text(text)); });
    canvas.SetFont(font);
    canvas.SetTextColor(run.TheFont().Color);
    canvas.SetTextBackground(false, 0);
    // Clipped to that area, so lines that do not fit are cut off.
    canvas.PushClip(platform::Rect{x + 24, top + 2, box.width, box.height});
    // The first baseline is 2 pixels down plus the ascent; each further line moves down one font
    // height.
    int baseline = top + 2 + m.ascent;
    for (const std::string& line : lines) {
        canvas.TextOut(x + 24, baseline, Utf8Text(line));
        baseline += m.height;
    }
    canvas.PopClip();
}

// The first image allocates the list; Add does not sort, so images must arrive in increasing Pos
// for the binary searches below.
TImageObj* TImageObjList::Add(std::unique_ptr<TImageObj> image) {
    if (!image) return nullptr;
    if (!items_) items_ = std::make_unique<Items>();
    return items_->Add(std::move(image));
}

TImageObj* TImageObjList::ImageAt(int pos) const {
    // Binary search on Pos, which holds only while the items are in text order.
    const auto it = std::lower_bound(begin(), end(), pos, [](const auto& image, int value) { return image->Pos < value; });
    if (it == end() || (*it)->Pos != pos) return nullptr;
    return it->get();
}

int TImageObjList::NextImage(int pos) const {
    const auto it = std::lower_bound(begin(), end(), pos, [](const auto& image, int value) { return image->Pos < value; });
    // Distance to the first image at or after pos: with images at 3 and 10, pos 5 gives 5; an
    // image at pos itself gives 0.
    return it == end() ? 9999 : (*it)->Pos - pos;
}

// A linear scan in text order, so where painted rectangles overlap the first image wins; images
// never painted are skipped.
TImageObj* TImageObjList::ImageHitAt(int x, int y, int& insideX, int& insideY) const {
    for (const auto& image : *this) {
        const platform::Rect painted{image->PaintX, image->PaintY, image->ObjWidth, image->ObjHeight};
        if (image->Painted && painted.Contains(x, y)) {
            insideX = x - image->PaintX;
            insideY = y - image->PaintY;
            return image.get();
        }
    }
    return nullptr;
}

}  // namespace quillery
