#pragma once
// The document host of a page shown in an FLTK window: its form widgets go
// into the page's own paint panel, redraws go to the page's own view, and
// timers, the clipboard and error boxes are FLTK's.  Each page in a window
// (each frame) has its own host; nothing here is shared between them.
#include <memory>
#include <string>

#include "engine/htmlsubs/document_host.h"
#include "platform/fltk/clipboard_fltk.h"
#include "platform/fltk/form_widgets_fltk.h"

class Fl_Group;
class Fl_Widget;

namespace quillery {

class FltkDocumentHost : public DocumentHost {
public:
    // `view` shows the document (its top-left corner is view coordinate
    // (0, 0)); `panel` holds the document's form widgets.  Both outlive the
    // host.
    FltkDocumentHost(Fl_Widget& view, Fl_Group& panel);

    void Redraw(const platform::Rect& rect) override;
    std::unique_ptr<platform::FormWidget> MakeFormWidget(platform::FormWidgetKind kind) override;
    std::unique_ptr<platform::Timer> MakeTimer() override;
    platform::Clipboard* Clipboard() override { return &clipboard_; }
    void ShowError(const std::string& message) override;

private:
    Fl_Widget& view_;
    platform::FltkFormWidgetFactory widgets_;
    platform::FltkClipboard clipboard_;
};

}  // namespace quillery
