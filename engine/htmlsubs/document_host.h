#pragma once
// DocumentHost: everything a document root asks of the world outside the
// engine, in one place.  Each document has its own host, handed to its root
// when the root is made: with frames, several documents live in one window,
// and each must put its form controls into its own paint panel, redraw its
// own viewer and run its own timers.
//
// Every operation has a default that does what a document with nobody
// listening needs: no image requests (pictures come from the cache and from
// files), names as they stand, nothing redrawn, scripts skipped, META and
// BGSOUND ignored, no form widgets (controls keep their state themselves),
// nobody taking form submissions, plain timers
// that run when fired, no clipboard, and errors on standard error.  A host
// overrides what its viewer answers.
#include <memory>
#include <string>

#include "engine/htmlsubs/form_submission.h"
#include "engine/image_cache/fetch.h"
#include "platform/core/canvas_rect.h"
#include "platform/core/clipboard.h"
#include "platform/core/form_widgets.h"
#include "platform/core/timer.h"

namespace quillery {

class TFormControlObj;
class TSectionList;

class DocumentHost : public ImageRequests {
public:
    DocumentHost() = default;
    DocumentHost(const DocumentHost&) = delete;
    DocumentHost& operator=(const DocumentHost&) = delete;
    ~DocumentHost() override = default;

    // Images: the requests come from ImageRequests.  A name in the page is
    // expanded against the page (its folder, BASE) before the cache and the
    // files are asked; only when the host answers no image request.
    virtual std::string ExpandImageName(const std::string& name) { return name; }

    // Painting: a rectangle to paint again (where an animated picture was
    // painted), and the document's background colour having changed.
    virtual void Redraw(const platform::Rect&) {}
    virtual void BackgroundChanged(TSectionList&) {}

    // What a page hands on while it is read.  Scripts are read (and their
    // text collected) only for a host that wants them.
    virtual bool WantsScripts() const { return false; }
    virtual void Script(const std::string& /*language*/, const std::string& /*text*/) {}
    // META: its HTTP-EQUIV, NAME and CONTENT (each empty when absent).
    virtual void Meta(const std::string& /*httpEquiv*/, const std::string& /*name*/, const std::string& /*content*/) {}
    // BGSOUND with a SRC: the source, LOOP (1 when absent) and always false.
    virtual void Sound(const std::string& /*source*/, int /*loop*/, bool /*terminate*/) {}

    // Form controls: a new, hidden widget in this document's paint panel
    // (null: none, as on a page without a window), and the control that has
    // the keyboard focus, if it is one of the document's.
    virtual std::unique_ptr<platform::FormWidget> MakeFormWidget(platform::FormWidgetKind) { return nullptr; }
    virtual TFormControlObj* FocusedControl() { return nullptr; }
    // Forms: whether anyone takes a form's submission (without a taker,
    // submitting does nothing); a submission; a click on a button, check box
    // or radio button with its ONCLICK text; a control taking the keyboard
    // focus (a viewer scrolls it into view).
    virtual bool TakesSubmissions() const { return false; }
    virtual void SubmitForm(const FormSubmission&) {}
    virtual void ObjectClicked(TFormControlObj&, const std::string& /*onClick*/) {}
    virtual void ControlEntered(TFormControlObj&) {}

    // Services: a new, disabled timer; the clipboard (null: none); how an
    // error the engine handles itself is shown.
    virtual std::unique_ptr<platform::Timer> MakeTimer();
    virtual platform::Clipboard* Clipboard() { return nullptr; }
    virtual void ShowError(const std::string& message);
};

}  // namespace quillery
