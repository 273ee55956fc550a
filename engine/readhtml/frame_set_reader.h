#pragma once
// The frame-set reader: reads a FRAMESET document with the HTML scanner and
// builds its structure through a FrameSetTarget (the frame viewer's panels
// implement it; the reader knows nothing of them).  It also answers whether
// a source is a frame-set document at all: a FRAMESET before any body
// content.
//
// What a frame-set document may make is bounded: at most kMaxFramePanels
// frames and nested sets in one document (later FRAME and FRAMESET tags are
// read past and dropped), and nested FRAMESET tags at most
// kMaxFrameSetNesting deep (a deeper one is read past with everything in
// it).  Nothing here recurses deeper than that.
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/htmlun2/attributes.h"
#include "engine/readhtml/readhtml.h"

namespace quillery {

inline constexpr int kMaxFramePanels = 1000;
inline constexpr int kMaxFrameSetNesting = 32;

// One FRAMESET being built.
class FrameSetTarget {
public:
    FrameSetTarget() = default;
    FrameSetTarget(const FrameSetTarget&) = delete;
    FrameSetTarget& operator=(const FrameSetTarget&) = delete;
    virtual ~FrameSetTarget() = default;

    // The FRAMESET tag's attributes (ROWS, COLS, BORDER, FRAMEBORDER).
    virtual void TakeFrameSetAttributes(const TAttributeList& attributes) = 0;
    // A nested FRAMESET: a new set, the next child of this one.
    virtual FrameSetTarget& AddSubFrameSet() = 0;
    // A FRAME; `fileName` is the frame-set document's and `base` its BASE
    // HREF so far: what relative SRC values are relative to.
    virtual void AddFrame(const TAttributeList& attributes, const std::string& fileName, const std::string& base) = 0;
    // The end of the FRAMESET; `page` is what the document said of itself
    // so far (TITLE, BASE HREF and TARGET).
    virtual void FinishFrameSet(const ReadResult& page) = 0;
};

// Where a frame-set document comes from: a file (deciphered as it is read)
// or one of the three kinds of memory the request events give.
enum class FrameSourceKind { File = 0, Buffer = 1, Strings = 2, Stream = 3 };

struct FrameSetSource {
    FrameSourceKind kind = FrameSourceKind::File;
    std::string fileName;  // the file, and the base of relative SRC values
    std::string_view buffer;
    const std::vector<std::string>* strings = nullptr;
    std::istream* stream = nullptr;
};

// What the document hands on while it is read; each may be empty.
struct FrameSetHandlers {
    IncludeHandler Include;
    std::function<void(const std::string& httpEquiv, const std::string& name, const std::string& content)> Meta;
    std::function<void(const std::string& language, const std::string& text)> Script;
    std::function<void(const std::string& source, int loop, bool terminate)> Sound;
};

// Reads the first FRAMESET of the source into `set`; true when there was
// one.  Body content before it stops the read (false).  A file read ends
// quietly at an open comment at the end; the memory reads end quietly at
// any reader error.  A file that cannot be opened raises EInOutError.
bool ReadFrameSet(FrameSetTarget& set, const FrameSetSource& source, const FrameSetHandlers& handlers);

// True when a FRAMESET comes before any body content.  Builds nothing and
// hands nothing on but include directives.
bool IsFrameSetSource(const FrameSetSource& source, const IncludeHandler& include = {});

}  // namespace quillery
