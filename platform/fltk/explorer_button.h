#pragma once
// A tool bar button, 50 x 40 pixels by default: a picture with the caption
// below it.  It shows NoFocusBitmap normally and Bitmap while the pointer is
// over it, where it also raises its frame.
#include <FL/Fl_Image.H>
#include <FL/Fl_Widget.H>

#include <memory>
#include <string>
#include <string_view>

namespace quillery::platform {

class TExplorerButton : public Fl_Widget {
public:
    static constexpr int kWidth = 50;
    static constexpr int kHeight = 40;

    TExplorerButton(int x, int y, int w = kWidth, int h = kHeight);

    // The picture shown while the pointer is over the button.
    void SetBitmap(std::unique_ptr<Fl_Image> image);
    // The picture shown otherwise.
    void SetNoFocusBitmap(std::unique_ptr<Fl_Image> image);
    const Fl_Image* Bitmap() const { return bitmap_.get(); }
    const Fl_Image* NoFocusBitmap() const { return noFocusBitmap_.get(); }

    void SetCaption(const std::string& latin1);
    bool PointerOver() const { return hot_; }

    int handle(int event) override;

protected:
    void draw() override;

private:
    std::unique_ptr<Fl_Image> bitmap_;
    std::unique_ptr<Fl_Image> noFocusBitmap_;
    bool hot_ = false;
    bool pressed_ = false;
};

// The built-in picture of the tool bar button `name` ("Back" ... "Exit"),
// for its focused or its normal look; nothing when it is not built in.
// Link quillery_assets to use it.
std::unique_ptr<Fl_Image> BuiltInButtonPicture(std::string_view name, bool focused);

}  // namespace quillery::platform
