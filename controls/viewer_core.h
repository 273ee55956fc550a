#pragma once
// ViewerCore: the part of a viewer that needs no toolkit.  It loads a page
// or a text file into its document, lays it out for a width, keeps the
// scroll position, paints any band of the view and answers hit tests in
// view coordinates.  The FLTK viewer widget, the headless --render and
// --dump-text, and the printer are its clients; each hands it the document
// host that reaches its own window (or none).
//
// View coordinates: (0, 0) is the view's top-left corner; the document
// starts ViewerDefaults' margins in from it and moves up by Position().
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "controls/forwarding_host.h"
#include "controls/viewer_defaults.h"
#include "engine/htmlsubs/document_host.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/text_dump.h"
#include "engine/htmlun2/url_target.h"
#include "engine/readhtml/readhtml.h"
#include "platform/core/canvas.h"

namespace quillery {

class ViewerCore {
public:
    // `client` outlives the core; it hears everything the document asks of
    // the outside except what the core answers itself (image names are
    // expanded against the current page's folder).
    explicit ViewerCore(DocumentHost& client);
    ViewerCore(const ViewerCore&) = delete;
    ViewerCore& operator=(const ViewerCore&) = delete;

    // What a file is shown as.
    enum class FileKind { Page, Text, Picture };

    // Reads a page (.txt files as plain text; pages deciphered as they are
    // read) into a cleared document with the viewer's look, and goes to the
    // top.  File errors raise; the document then holds what was read.
    void LoadFile(const std::string& fileName);
    // The same for a file shown as `kind`: a picture is shown as a page that
    // holds only that picture.
    void LoadFile(const std::string& fileName, FileKind kind, const ReadHandlers& handlers = {});
    // A page from memory; it has no file (image names stay as they are).
    void LoadHtml(std::string_view bytes, const ReadHandlers& handlers = {});
    // Empties the document and applies the look's defaults.
    void Clear();
    const std::string& CurrentFile() const { return currentFile_; }
    const ReadResult& PageInfo() const { return pageInfo_; }

    // Margins, colours and fonts; a change shows at the next load or layout.
    ViewerLook& Look() { return look_; }
    const ViewerLook& Look() const { return look_; }
    // Gives the document the look's fonts and colours again (not laid out).
    void ApplyLook();

    // Lays the document out for a view `viewWidth` pixels wide.
    void Layout(platform::TextMeasurer& measurer, int viewWidth);
    // The document's size in view pixels, margins included (as laid out).
    int DocumentWidth() const { return documentWidth_; }
    int DocumentHeight() const { return documentHeight_; }

    // The scroll position: the document row at the view's top margin.
    void SetPosition(int y);
    int Position() const { return document_.YOffset; }

    // Paints the band `clip` of a view `viewWidth` wide, with the band as
    // the canvas's clip: the background colour, the background picture
    // tiled from the document's corner, and the document.  `scrollX` moves
    // the document left by that many pixels.
    void Paint(platform::Canvas& canvas, const platform::Rect& clip, int viewWidth, int scrollX = 0);

    // The link or form control under the view point (x, y), if any.
    bool UrlAt(platform::TextMeasurer& measurer, int x, int y, TFormControlObj*& control,
               std::unique_ptr<TUrlTarget>& url);

    // The text Select All and Copy would give, laid out for `viewWidth`.
    std::string Text(platform::TextMeasurer& measurer, int viewWidth, TextForm form);
    // The same, written to `out` as it is collected.
    void WriteText(platform::TextMeasurer& measurer, int viewWidth, TextForm form, std::ostream& out);

    TSectionList& Document() { return document_; }
    const TSectionList& Document() const { return document_; }
    TNameList& Names() { return names_; }

private:
    // The document's host: the client's, with image names expanded here.
    class Host : public ForwardingHost {
    public:
        Host(ViewerCore& core, DocumentHost& client) : ForwardingHost(client), core_(core) {}
        std::string ExpandImageName(const std::string& name) override;

    private:
        ViewerCore& core_;
    };

    void PaintBackgroundPicture(platform::Canvas& canvas, const platform::Rect& clip, int scrollX);
    int LayoutWidth(int viewWidth) const;

    Host host_;
    TSectionList document_;
    TNameList names_;
    ReadResult pageInfo_;
    std::string currentFile_;
    ViewerLook look_;
    int documentWidth_ = 0;
    int documentHeight_ = 0;
};

// Pages are .htm, .html and .txt files (any letter case); the rest are
// pictures.
bool IsPageFile(const std::string& path);

}  // namespace quillery
