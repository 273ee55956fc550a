#include "viewer/search2.h"

#include "controls/frame_viewer.h"

namespace quillery {

TForm2::TForm2(TFrameViewer& viewer, std::function<void()> enableBackButton)
    : viewer_(viewer), enableBackButton_(std::move(enableBackButton)) {}

TForm2::~TForm2() = default;

void TForm2::ShowModal() {}

}  // namespace quillery
