#pragma once
// The "Search For..." dialog: Find and Find Next in the page shown, and
// Search All Pages through the files of the viewer's root folder.
#include <functional>
#include <memory>

namespace quillery {

class TFrameViewer;

class TForm2 {
public:
    // `enableBackButton` is called when Search All Pages opens a file.
    TForm2(TFrameViewer& viewer, std::function<void()> enableBackButton);
    ~TForm2();
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    // Shows the dialog and returns when the reader closes it.
    void ShowModal();

private:
    TFrameViewer& viewer_;
    std::function<void()> enableBackButton_;
};

}  // namespace quillery
