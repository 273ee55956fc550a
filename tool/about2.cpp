/*
 * Builds the fixed-size about window: a white panel holding the product logo, title and author
 * text, a centred trademark notice below it, and a Close button that only hides the window. Every
 * widget is made in the constructor while the window is FLTK's current group, so each becomes its
 * child before end() closes the group.
 */
#include "tool/about2.h"

#include <FL/Fl.H>

#include "platform/fltk/bind_callback.h"
#include "tool/form_style.h"

namespace quillery {

namespace {
constexpr int kWidth = 380;
constexpr int kHeight = 250;
}  // namespace

TForm2::TForm2() : Fl_Double_Window(kWidth, kHeight, "Quillery") {
    color(NavyColor());
    xclass("bindery");
    // Made before the logo and labels, so it is drawn first and they appear on top of it.
    Panel1 = std::make_unique<Fl_Box>(FL_FLAT_BOX, 12, 12, kWidth - 24, 120, nullptr);
    Panel1->color(FL_WHITE);
    Image1 = std::make_unique<TProductLogo>(24, 28, 88, 88);
    Label1 = std::make_unique<Fl_Box>(FL_NO_BOX, 124, 34, 230, 30, "Quillery 2.0");
    Label1->labelfont(FL_HELVETICA_BOLD);
    Label1->labelsize(22);
    Label1->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    Label2 = std::make_unique<Fl_Box>(FL_NO_BOX, 124, 70, 230, 44,
                                      "Bindery, the e-book authoring tool,\nwritten by the Quillery team.");
    Label2->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    Label3 = MakeLabel(12, 142, kWidth - 24, 54,
                       "Linux is a registered trademark of Linus Torvalds. "
                       "X Window System is a trademark of The Open Group.");
    Label3->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    Button1 = MakeButton((kWidth - 90) / 2, kHeight - 42, 90, 28, "Close", "Close this window");
    platform::Connect<&TForm2::Button1Click>(*Button1, *this);
    end();
    FixAndCentre(*this);
}

TForm2::~TForm2() = default;

void TForm2::Button1Click() { hide(); }

}  // namespace quillery
