#pragma once
// A document host for the engine's tests: it answers what a test sets up
// (image requests, the focused control, whether scripts are wanted) and
// records everything the document hands it.  Timers are the plain kind, run
// by Fire(); the clipboard keeps what was copied.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/htmlsubs/document_host.h"

namespace quillery::testing {

class RecordingClipboard : public platform::Clipboard {
public:
    void CopyText(const std::string& utf8) override { copies.push_back(utf8); }
    std::vector<std::string> copies;
};

class RecordingHost : public DocumentHost {
public:
    // Answers.  A set request makes the host answer that kind of request
    // (the bitmap request wins when both are set).
    std::function<BitmapReply(const std::string&)> bitmapRequest;
    std::function<ImageStream(const std::string&)> imageRequest;
    std::function<std::string(const std::string&)> expandImageName;
    std::function<TFormControlObj*()> focusedControl;
    bool wantsScripts = false;
    bool takesSubmissions = false;

    // Records.
    std::vector<platform::Rect> redraws;
    int backgroundChanges = 0;
    std::vector<std::pair<std::string, std::string>> scripts;
    std::vector<std::tuple<std::string, std::string, std::string>> metas;
    std::vector<std::tuple<std::string, int, bool>> sounds;
    std::vector<std::string> errors;
    RecordingClipboard clipboard;
    int timersMade = 0;
    std::vector<FormSubmission> submissions;
    std::vector<std::pair<TFormControlObj*, std::string>> objectClicks;
    std::vector<TFormControlObj*> controlsEntered;

    ImageRequestKind AnsweredRequests() const override {
        if (bitmapRequest) return ImageRequestKind::Bitmap;
        return imageRequest ? ImageRequestKind::Stream : ImageRequestKind::None;
    }
    BitmapReply RequestBitmap(const std::string& name) override { return bitmapRequest(name); }
    ImageStream RequestImage(const std::string& name) override { return imageRequest(name); }
    std::string ExpandImageName(const std::string& name) override {
        return expandImageName ? expandImageName(name) : name;
    }
    void Redraw(const platform::Rect& rect) override { redraws.push_back(rect); }
    void BackgroundChanged(TSectionList&) override { ++backgroundChanges; }
    bool WantsScripts() const override { return wantsScripts; }
    void Script(const std::string& language, const std::string& text) override { scripts.emplace_back(language, text); }
    void Meta(const std::string& httpEquiv, const std::string& name, const std::string& content) override {
        metas.emplace_back(httpEquiv, name, content);
    }
    void Sound(const std::string& source, int loop, bool terminate) override {
        sounds.emplace_back(source, loop, terminate);
    }
    TFormControlObj* FocusedControl() override { return focusedControl ? focusedControl() : nullptr; }
    bool TakesSubmissions() const override { return takesSubmissions; }
    void SubmitForm(const FormSubmission& submission) override { submissions.push_back(submission); }
    void ObjectClicked(TFormControlObj& control, const std::string& onClick) override {
        objectClicks.emplace_back(&control, onClick);
    }
    void ControlEntered(TFormControlObj& control) override { controlsEntered.push_back(&control); }
    std::unique_ptr<platform::Timer> MakeTimer() override {
        ++timersMade;
        return DocumentHost::MakeTimer();
    }
    platform::Clipboard* Clipboard() override { return &clipboard; }
    void ShowError(const std::string& message) override { errors.push_back(message); }
};

}  // namespace quillery::testing
