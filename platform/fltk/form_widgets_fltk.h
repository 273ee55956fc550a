#pragma once
// Form widgets made of FLTK widgets, each made inside one panel: the paint
// panel of the document that asked for it.  Two documents in one window
// (frames) have two factories with two panels, so neither ever places a
// widget in the other's panel.
#include <memory>

#include "platform/core/form_widgets.h"

class Fl_Group;

namespace quillery::platform {

class FltkFormWidgetFactory {
public:
    // `panel` outlives every widget made here; widgets remove themselves
    // from it when destroyed.
    explicit FltkFormWidgetFactory(Fl_Group& panel) : panel_(panel) {}

    // A new, hidden widget of `kind` in the panel.
    std::unique_ptr<FormWidget> Make(FormWidgetKind kind);

    Fl_Group& Panel() const { return panel_; }

private:
    Fl_Group& panel_;
};

}  // namespace quillery::platform
