/*
 * Builds Bindery's main window: a caption bar across the top and three side-by-side panels, FILES,
 * VIEWER and SECURITY, at fixed positions. Each Build function makes one panel group, fills it
 * with labelled controls and ends the group, so the next panel lands in the window itself.
 * ConnectEvents then ties each command widget to its TForm1 handler, and FormCreate runs last. The
 * window keeps references to the about window and to the button and menu editor, plus a drop
 * receiver that hands dropped file paths to mdDropFiles1FilesDroped.
 */
#include "tool/bindery1.h"

#include "platform/fltk/bind_callback.h"
#include "tool/form_style.h"

namespace quillery {

namespace {

constexpr int kCaptionHeight = 22;
constexpr int kPanelTop = kCaptionHeight;
constexpr int kLeft = 8;              // left edge of the FILES panel's controls
// The VIEWER panel's controls start 8 inside its left edge: 242 + 8 = 250.
constexpr int kMiddle = TForm1::kFilesWidth + 8;
// The SECURITY panel's controls start at 481 + 8 = 489.
constexpr int kRight = TForm1::kViewerWidth + 8;
// Each inner width is its panel's width less 8 on both sides: 242 - 16 = 226 here, 481 - 242 - 16
// = 223 for VIEWER and 692 - 481 - 16 = 195 for SECURITY.
constexpr int kFilesInner = TForm1::kFilesWidth - 16;
constexpr int kViewerInner = TForm1::kViewerWidth - TForm1::kFilesWidth - 16;
constexpr int kSecurityInner = TForm1::kSecurityWidth - TForm1::kViewerWidth - 16;
constexpr int kToggleWidth = 34;

constexpr const char* kListHint =
    "Drag any HTML documents in addition to the any directory selected above.\nDouble click an entry to remove it "
    "from the list.";

// Every panel runs from just below the caption bar to the window's bottom, 460 - 22 = 438 high,
// with the window's navy fill. Constructing the group makes it FLTK's current group, so the
// widgets made next go into it until its end() is called.
std::unique_ptr<Fl_Group> MakePanel(int x, int w) {
    auto panel = std::make_unique<Fl_Group>(x, kPanelTop, w, TForm1::kFormHeight - kPanelTop);
    panel->box(FL_FLAT_BOX);
    panel->color(NavyColor());
    return panel;
}

// Dialog options for naming the e-book program, filtered to .exe files.
platform::FileDialogOptions TargetDialog() {
    return {"Create EXE", "Executable Files (*.exe)\t*.exe", "exe", true};
}

// Dialog options for picking the corner logo, filtered to .gif files.
platform::FileDialogOptions LogoDialog() {
    return {"Corner Logo", "GIF Images (*.gif)\t*.gif", "", false};
}

}  // namespace

// The window opens kSecurityWidth wide, the width that shows all three panels.
TForm1::TForm1(TForm2& about, TForm4& editor)
    : Fl_Double_Window(kSecurityWidth, kFormHeight, "Corvana Quillery"),
      Form2(about),
      Form4(editor),
      mdDropFiles1([this](const std::vector<std::string>& paths) { mdDropFiles1FilesDroped(paths); }) {
    color(NavyColor());
    xclass("bindery");
    // Spans the whole window width; the panels start at its bottom edge, kPanelTop.
    MSOfficeCaption1 = std::make_unique<platform::TMSOfficeCaption>(0, 0, kSecurityWidth, kCaptionHeight,
                                                                    "Corvana", "Quillery");
    BuildFilesPanel();
    BuildViewerPanel();
    BuildSecurityPanel();
    end();
    // Widening the window uncovers panels; nothing moves or stretches.
    resizable(nullptr);
    // Runs only after every panel is built, since it dereferences the widgets that the Build
    // functions create.
    ConnectEvents();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildFilesPanel() {
    Panel1 = MakePanel(0, kFilesWidth);
    auto& d = decorations_;
    d.push_back(MakeHeading(kLeft, 28, 70, 20, "FILES"));
    WebLabel1 = std::make_unique<platform::TWebLabel>(86, 30, 70, 16, "Help OFF", FL_WHITE, FL_YELLOW);
    WebLabel1->color(NavyColor());
    WebLabel1->tooltip("Switches these hints on and off.");
    // Right-aligned in the panel: 8 + 226 - 34 = 200.
    Button5 = MakeButton(kLeft + kFilesInner - kToggleWidth, 27, kToggleWidth, 22, ">>",
                         "Shows or hides the VIEWER panel.");
    d.push_back(MakeLabel(kLeft, 54, kFilesInner, 16, "Compile Directory and Contents"));
    DirectoryEdit1 = std::make_unique<platform::TDirectoryEdit>(kLeft, 70, kFilesInner, 22, "Compile Directory");
    DirectoryEdit1->Hint("The folder whose files go into the e-book.");
    // Checked from the start, while Encrypt HTML below starts unchecked.
    CheckBox7 = MakeCheckBox(kLeft, 95, kFilesInner, 18, "Recurse Directories", true,
                             "Takes the files of every folder below the compile folder too.");
    CheckBox16 = MakeCheckBox(kLeft, 113, kFilesInner, 18, "Encrypt HTML", false,
                              "Enciphers the HTML pages in the e-book so they cannot be read outside the viewer.");
    d.push_back(MakeLabel(kLeft, 134, kFilesInner, 16, "Start HTML File Name"));
    Edit7 = MakeEdit(kLeft, 150, kFilesInner, 22, "index.html", "The page the viewer shows first.");
    d.push_back(MakeLabel(kLeft, 175, kFilesInner, 16, "Compiled HTML EXE File Name"));
    FilenameEdit1 = std::make_unique<platform::TFilenameEdit>(kLeft, 191, kFilesInner, 22, TargetDialog());
    FilenameEdit1->Hint("The e-book program to create.  A file dropped here names it.");
    FilenameEdit1->AcceptFiles(true);
    BuildFilesPanelLists();
    // A one-pixel rule at x 241, the panel's last column, separates FILES from VIEWER.
    d.push_back(MakeRule(kFilesWidth - 1, kPanelTop, 1, kFormHeight - kPanelTop));
    // Closing the group returns FLTK's current group to the window, so the next panel is added to
    // the window and not nested in this one.
    Panel1->end();
}

void TForm1::BuildFilesPanelLists() {
    auto& d = decorations_;
    d.push_back(MakeLabel(kLeft, 216, kFilesInner, 16, "File List (HTML's + Images)"));
    ListBox1 = std::make_unique<platform::TListBox>(kLeft, 232, kFilesInner, 102);
    ListBox1->tooltip(kListHint);
    Button2 = MakeButton(kLeft, 338, 110, 22, "Clear File List", "Empties the file list.");
    Button3 = MakeButton(kLeft + kFilesInner - 110, 338, 110, 22, "Launch Explorer",
                         "Opens the compile folder in the file manager, to drag files from.");
    d.push_back(MakeLabel(kLeft, 362, kFilesInner, 16, "Drag Files from the File Manager"));
    d.back()->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
    d.back()->labelfont(FL_HELVETICA_ITALIC);
    Button1 = MakeButton(kLeft, 384, kFilesInner, 30, "Compile HTML Files",
                         "Builds the e-book from the file list and the settings.");
    Button1->labelfont(FL_HELVETICA_BOLD);
    // Three equal buttons with about 6 pixels between them: third = (226 - 12) / 3 = 71, which
    // places them at 8, 85 and 163.
    const int third = (kFilesInner - 12) / 3;
    SpeedButton2 = MakeButton(kLeft, 424, third, 26, "About", "About Quillery.");
    Button9 = MakeButton(kLeft + third + 6, 424, third, 26, "Help", "Opens Quillery's help e-book.");
    Button4 = MakeButton(kLeft + kFilesInner - third, 424, third, 26, "Close", "Saves the settings and ends Quillery.");
}

void TForm1::BuildViewerPanel() {
    Panel2 = MakePanel(kFilesWidth, kViewerWidth - kFilesWidth);
    auto& d = decorations_;
    d.push_back(MakeHeading(kMiddle, 28, 100, 20, "VIEWER"));
    Button6 = MakeButton(kMiddle + kViewerInner - kToggleWidth, 27, kToggleWidth, 22, ">>",
                         "Shows or hides the SECURITY panel.");
    d.push_back(MakeLabel(kMiddle, 54, kViewerInner, 16, "Viewer Window Caption"));
    Edit4 = MakeEdit(kMiddle, 70, kViewerInner, 22, "Compiled HTML Viewer", "The caption of the viewer's window.");
    // Four pixels wider on each side than the other labels and at size 11, to fit its longer text.
    d.push_back(MakeLabel(kMiddle - 4, 98, kViewerInner + 8, 16, "Animated Gif for Corner Logo (48 x 36)"));
    d.back()->labelsize(11);
    FilenameEdit2 = std::make_unique<platform::TFilenameEdit>(kMiddle, 114, kViewerInner, 22, LogoDialog());
    FilenameEdit2->Hint("A GIF picture (48 x 36) for the viewer's corner logo; blank for the standard one.");
    d.push_back(MakeLabel(kMiddle, 142, kViewerInner, 16, "Viewer Window Size"));
    RadioButton1 = MakeRadioButton(kMiddle, 160, kViewerInner, 18, "Full Screen", false,
                                   "The viewer fills the screen.");
    RadioButton2 = MakeRadioButton(kMiddle, 178, kViewerInner, 18, "2/3rd Screen Resolution", true,
                                   "The viewer takes two thirds of the screen's width and height.");
    RadioButton3 = MakeRadioButton(kMiddle, 196, 70, 18, "Pixels", false,
                                   "The viewer has the width and height given here.");
    // The pixel boxes sit on the Pixels row: width at 324, the "x" at 376 and height at 392,
    // ending at 442, inside the panel's right edge of 481.
    Edit2 = MakeEdit(kMiddle + 74, 195, 50, 20, "600", "The viewer's width in pixels.");
    d.push_back(MakeLabel(kMiddle + 126, 195, 14, 20, "x"));
    d.back()->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
    Edit3 = MakeEdit(kMiddle + 142, 195, 50, 20, "400", "The viewer's height in pixels.");
    BuildViewerPanelOptions();
    // The same divider as in FILES, at x 480 between VIEWER and SECURITY.
    d.push_back(MakeRule(kViewerWidth - 1, kPanelTop, 1, kFormHeight - kPanelTop));
    Panel2->end();
}

void TForm1::BuildViewerPanelOptions() {
    CheckBox8 = MakeCheckBox(kMiddle, 224, kViewerInner, 18, "Make Viewer Sizeable", true,
                             "The reader may resize the viewer's window.");
    CheckBox1 = MakeCheckBox(kMiddle, 244, kViewerInner, 18, "Enable Button Panel and Logo", true,
                             "Shows the viewer's tool bar and corner logo.");
    CheckBox2 = MakeCheckBox(kMiddle, 264, kViewerInner, 18, "Enable Pop-Up Menu", true,
                             "Gives the viewer its full pop-up menu.");
    CheckBox4 = MakeCheckBox(kMiddle, 284, kViewerInner, 18, "Enable Printing", true,
                             "The reader may print pages.");
    CheckBox5 = MakeCheckBox(kMiddle, 304, kViewerInner, 18, "Enable Copy to Clipboard", true,
                             "The reader may select text and copy it.");
    decorations_.push_back(MakeLabel(kMiddle, 330, kViewerInner, 16, "Tool Bar Buttons"));
    // Six captions, one per ButtonBoxes entry; the loop runs to ButtonBoxes.size(), so both must
    // keep the same length.
    static constexpr const char* kButtonCaptions[6] = {"Back", "Forward", "Open", "Home", "Search", "Print"};
    for (std::size_t b = 0; b < ButtonBoxes.size(); ++b) {
        // The boxes fill two columns, left to right and then down: b = 3 gives column 1, row 1, at
        // x 250 + 110 = 360 and y 348 + 20 = 368.
        const int column = static_cast<int>(b % 2);
        const int row = static_cast<int>(b / 2);
        ButtonBoxes[b] = MakeCheckBox(kMiddle + column * 110, 348 + row * 20, 106, 18, kButtonCaptions[b], true,
                                      "Shows this button on the viewer's tool bar.");
    }
}

void TForm1::BuildSecurityPanel() {
    Panel3 = MakePanel(kViewerWidth, kSecurityWidth - kViewerWidth);
    auto& d = decorations_;
    d.push_back(MakeHeading(kRight, 28, kSecurityInner, 20, "SECURITY"));
    d.push_back(MakeLabel(kRight, 54, kSecurityInner, 16, "Email or Website Address"));
    Edit6 = MakeEdit(kRight, 70, kSecurityInner, 22, "", "Your address, which the viewer shows in its About box.");
    CheckBox3 = MakeCheckBox(kRight, 104, kSecurityInner, 18, "Viewer requires Password", false,
                             "The viewer asks for this password before it shows the book.");
    // Starts with DefaultPassword() in the box.
    Edit5 = MakeSecretEdit(kRight, 126, kSecurityInner, 22, DefaultPassword().c_str(),
                     "The password the reader must give; blank gives the standard one.");
    Button8 = MakeButton(kRight, 164, kSecurityInner, 40, "Button Images/Text and Menu Text",
                         "Edits the pictures and captions of the viewer's buttons and the texts of its menu.");
    Button8->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    Button8->labelsize(11);
    // Centred in the panel: 489 + (195 - 96) / 2 = 538.
    Image1 = std::make_unique<TProductLogo>(kRight + (kSecurityInner - 96) / 2, 232, 96, 96);
    Image1->tooltip("Quillery");
    d.push_back(MakeLabel(kRight, 404, kSecurityInner, 16, "Support"));
    d.back()->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
    // "@@" shows one "@" (a single one would start a symbol).
    URLLabel1 = std::make_unique<platform::TWebLabel>(kRight, 422, kSecurityInner, 18, "support@@corvana.example",
                                                      FL_WHITE, FL_YELLOW);
    URLLabel1->color(NavyColor());
    URLLabel1->labelfont(FL_HELVETICA_ITALIC);
    URLLabel1->tooltip("Writes to Quillery's support.");
    Panel3->end();
}

void TForm1::ConnectEvents() {
    using platform::Connect;
    // Replaces FLTK's default close handling, which would only hide the window, so a close from
    // the window manager runs FormClose.
    callback([](Fl_Widget*, void* self) { static_cast<TForm1*>(self)->FormClose(); }, this);
    // Ties each button and label to its handler on this window.
    Connect<&TForm1::WebLabel1Click>(*WebLabel1, *this);
    Connect<&TForm1::Button5Click>(*Button5, *this);
    Connect<&TForm1::Button6Click>(*Button6, *this);
    Connect<&TForm1::Button9Click>(*Button9, *this);
    Connect<&TForm1::Button3Click>(*Button3, *this);
    Connect<&TForm1::SpeedButton2Click>(*SpeedButton2, *this);
    Connect<&TForm1::Button8Click>(*Button8, *this);
    Connect<&TForm1::Button4Click>(*Button4, *this);
    Connect<&TForm1::Button1Click>(*Button1, *this);
    Connect<&TForm1::Button2Click>(*Button2, *this);
    Connect<&TForm1::URLLabel1Click>(*URLLabel1, *this);
    // The list box and the filename boxes report through their own function members instead of
    // FLTK callbacks, so lambdas set here call this window's handlers.
    ListBox1->OnDblClick = [this] { ListBox1DblClick(); };
    FilenameEdit1->OnAfterDialog = [this](const std::string& chosen) { FilenameEdit1AfterDialog(chosen); };
    FilenameEdit2->OnAfterDialog = [this](const std::string& chosen) { FilenameEdit2AfterDialog(chosen); };
}

}  // namespace quillery
