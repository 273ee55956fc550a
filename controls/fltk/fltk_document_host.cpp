#include "controls/fltk/fltk_document_host.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include "platform/fltk/message_box.h"
#include "platform/fltk/timer_fltk.h"

namespace quillery {

FltkDocumentHost::FltkDocumentHost(Fl_Widget& view, Fl_Group& panel) : view_(view), widgets_(panel) {}

// FLTK takes the area in the coordinates of the window that holds the view;
// a view that is itself a window has its own.
void FltkDocumentHost::Redraw(const platform::Rect& rect) {
    const bool ownWindow = view_.as_window() != nullptr;
    view_.damage(FL_DAMAGE_ALL, (ownWindow ? 0 : view_.x()) + rect.x, (ownWindow ? 0 : view_.y()) + rect.y, rect.width,
                 rect.height);
}

std::unique_ptr<platform::FormWidget> FltkDocumentHost::MakeFormWidget(platform::FormWidgetKind kind) {
    return widgets_.Make(kind);
}

std::unique_ptr<platform::Timer> FltkDocumentHost::MakeTimer() { return platform::MakeFltkTimer(); }

void FltkDocumentHost::ShowError(const std::string& message) {
    platform::ShowMessageBox(message, "Error", platform::MessageIcon::Error);
}

}  // namespace quillery
