#pragma once
// The about window: product, version, author and the trademark notice.
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>

#include <memory>

#include "tool/product_logo.h"

namespace quillery {

class TForm2 : public Fl_Double_Window {
public:
    TForm2();
    ~TForm2() override;
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    void Button1Click();  // "Close"

private:
    std::unique_ptr<Fl_Box> Panel1;
    std::unique_ptr<TProductLogo> Image1;
    std::unique_ptr<Fl_Box> Label1;  // "Quillery 2.0"
    std::unique_ptr<Fl_Box> Label2;  // the author's notice
    std::unique_ptr<Fl_Box> Label3;  // trademarks
    std::unique_ptr<Fl_Button> Button1;
};

}  // namespace quillery
