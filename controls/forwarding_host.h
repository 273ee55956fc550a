/*
 * Passes every DocumentHost call on to the host given at construction, with the same arguments,
 * and returns that host's result. A derived viewer overrides only the requests it answers itself
 * and reaches the wrapped host through Client() for the rest. The class keeps no state apart from
 * that one reference.
 */
#pragma once
// A document host that hands everything on to another host.  A viewer that
// answers some of a document's requests itself derives from it and
// overrides only those.
#include <memory>
#include <string>

#include "engine/htmlsubs/document_host.h"

namespace quillery {

class ForwardingHost : public DocumentHost {
public:
    // `client` outlives this host.
    explicit ForwardingHost(DocumentHost& client) : client_(client) {}

    // This reports the client's answered kinds, so a subclass that takes over RequestBitmap or
    // RequestImage still reports the client's kinds unless it overrides this as well.
    ImageRequestKind AnsweredRequests() const override { return client_.AnsweredRequests(); }
    BitmapReply RequestBitmap(const std::string& name) override { return client_.RequestBitmap(name); }
    ImageStream RequestImage(const std::string& name) override { return client_.RequestImage(name); }
    std::string ExpandImageName(const std::string& name) override { return client_.ExpandImageName(name); }
    void Redraw(const platform::Rect& rect) override { client_.Redraw(rect); }
    void BackgroundChanged(TSectionList& root) override { client_.BackgroundChanged(root); }
    bool WantsScripts() const override { return client_.WantsScripts(); }
    void Script(const std::string& language, const std::string& text) override { client_.Script(language, text); }
    void Meta(const std::string& httpEquiv, const std::string& name, const std::string& content) override {
        client_.Meta(httpEquiv, name, content);
    }
    void Sound(const std::string& source, int loop, bool terminate) override {
        client_.Sound(source, loop, terminate);
    }
    std::unique_ptr<platform::FormWidget> MakeFormWidget(platform::FormWidgetKind kind) override {
        return client_.MakeFormWidget(kind);
    }
    TFormControlObj* FocusedControl() override { return client_.FocusedControl(); }
    bool TakesSubmissions() const override { return client_.TakesSubmissions(); }
    void SubmitForm(const FormSubmission& submission) override { client_.SubmitForm(submission); }
    void ObjectClicked(TFormControlObj& control, const std::string& onClick) override {
        client_.ObjectClicked(control, onClick);
    }
    void ControlEntered(TFormControlObj& control) override { client_.ControlEntered(control); }
    std::unique_ptr<platform::Timer> MakeTimer() override { return client_.MakeTimer(); }
    platform::Clipboard* Clipboard() override { return client_.Clipboard(); }
    void ShowError(const std::string& message) override { client_.ShowError(message); }

protected:
    // Lets a derived host handle part of a request and still pass the rest on to the wrapped host.
    DocumentHost& Client() const { return client_; }

private:
    // This is held by reference and not owned, so the client must outlive this host, and the
    // reference member makes the class non-assignable.
    DocumentHost& client_;
};

}  // namespace quillery
