// The frame-set reader: the first FRAMESET of a document, with TITLE,
// BASE, META, BGSOUND and SCRIPT before it, read into a FrameSetTarget.
#include "engine/readhtml/frame_set_reader.h"

#include <memory>

#include "engine/readhtml/errors.h"
#include "engine/readhtml/file_source.h"
#include "engine/readhtml/scanner.h"

namespace quillery {
namespace {

std::unique_ptr<HtmlSource> OpenSource(const FrameSetSource& source) {
    static const std::vector<std::string> kNoLines;
    switch (source.kind) {
    case FrameSourceKind::Buffer: return std::make_unique<HtmlBufferSource>(source.buffer);
    case FrameSourceKind::Strings:
        return std::make_unique<HtmlStringsSource>(source.strings != nullptr ? *source.strings : kNoLines);
    case FrameSourceKind::Stream:
        if (source.stream != nullptr) return std::make_unique<HtmlStreamSource>(*source.stream);
        return std::make_unique<HtmlBufferSource>(std::string_view());
    default: return std::make_unique<HtmlFileSource>(source.fileName);
    }
}

// The tags that make a document an ordinary page.
const SymbolSet& BodyContent() {
    static const SymbolSet symbols{Sy::Body, Sy::P,          Sy::H,   Sy::Hr,  Sy::Ol,    Sy::Ul,   Sy::Dir, Sy::Menu,
                                   Sy::Dl,   Sy::Address, Sy::BlockQuote, Sy::Pre, Sy::Img, Sy::Table, Sy::Form};
    return symbols;
}

std::string AttributeText(const TAttributeList& attributes, Symbol which) {
    const TAttribute* found = attributes.Find(which);
    return found != nullptr ? found->Name : std::string();
}

class FrameSetReader {
public:
    FrameSetReader(const FrameSetSource& source, const FrameSetHandlers& handlers)
        : scanner_(OpenSource(source), handlers.Include), handlers_(handlers), fileName_(source.fileName) {}

    // Reads up to the first FRAMESET (building it into `set` when there is
    // one) or body content.
    bool Read(FrameSetTarget* set) {
        scanner_.AdvanceChar();
        Next();
        while (Sym() != Sy::Eof) {
            if (BodyContent().Contains(Sym())) return false;
            switch (Sym()) {
            case Sy::FrameSet:
                found_ = true;
                if (set != nullptr) ReadSet(*set, 1);
                return true;
            case Sy::Title: ReadTitle(); break;
            case Sy::Base: ReadBase(); break;
            case Sy::Meta: ReadMeta(); break;
            case Sy::BgSound: ReadBgSound(); break;
            case Sy::Script: ReadScript(); break;
            case Sy::NoFrames: SkipPast(Sy::NoFramesEnd); break;
            default: Next(); break;
            }
        }
        return false;
    }

    bool Found() const { return found_; }

private:
    Sy Sym() const { return scanner_.Sym; }
    void Next() { scanner_.NextSymbol(); }

    // From a FRAMESET tag past its closing tag (or to the end).
    void ReadSet(FrameSetTarget& set, int depth) {
        ++panels_;
        set.TakeFrameSetAttributes(scanner_.Attributes);
        try {
            ReadSetBody(set, depth);
        } catch (...) {
            // Every set begun is finished, however the read ends.
            set.FinishFrameSet(ReadResult{title_, base_, baseTarget_});
            throw;
        }
        set.FinishFrameSet(ReadResult{title_, base_, baseTarget_});
    }

    void ReadSetBody(FrameSetTarget& set, int depth) {
        Next();
        while (Sym() != Sy::FrameSetEnd && Sym() != Sy::Eof) {
            switch (Sym()) {
            case Sy::FrameSet:
                if (depth < kMaxFrameSetNesting && panels_ < kMaxFramePanels) ReadSet(set.AddSubFrameSet(), depth + 1);
                else SkipNestedSet();
                break;
            case Sy::Frame:
                if (panels_ < kMaxFramePanels) {
                    ++panels_;
                    set.AddFrame(scanner_.Attributes, fileName_, base_);
                }
                Next();
                break;
            case Sy::NoFrames: SkipPast(Sy::NoFramesEnd); break;
            case Sy::Script: ReadScript(); break;
            default: Next(); break;
            }
        }
        if (Sym() == Sy::FrameSetEnd) Next();
    }

    // A FRAMESET too deep or too many: read past with all it holds,
    // counting the levels instead of recursing.
    void SkipNestedSet() {
        int open = 1;
        Next();
        while (open > 0 && Sym() != Sy::Eof) {
            if (Sym() == Sy::FrameSet) ++open;
            if (Sym() == Sy::FrameSetEnd) --open;
            Next();
        }
    }

    void SkipPast(Sy end) {
        while (Sym() != end && Sym() != Sy::Eof) Next();
        if (Sym() == end) Next();
    }

    void ReadTitle() {
        title_.clear();
        Next();
        while (Sym() == Sy::Text) {
            title_ += scanner_.TokenText;
            Next();
        }
    }

    void ReadBase() {
        for (const auto& attribute : scanner_.Attributes) {
            if (attribute->Which == HrefSy) base_ = attribute->Name;
            if (attribute->Which == TargetSy) baseTarget_ = attribute->Name;
        }
        Next();
    }

    void ReadMeta() {
        const TAttributeList& attributes = scanner_.Attributes;
        if (handlers_.Meta) {
            handlers_.Meta(AttributeText(attributes, HttpEquivSy), AttributeText(attributes, NameSy),
                           AttributeText(attributes, ContentSy));
        }
        Next();
    }

    void ReadBgSound() {
        const TAttribute* src = scanner_.Attributes.Find(SrcSy);
        if (src != nullptr && handlers_.Sound) {
            const TAttribute* loop = scanner_.Attributes.Find(LoopSy);
            handlers_.Sound(src->Name, loop != nullptr ? loop->Value : 1, false);
        }
        Next();
    }

    // The script's text goes to the handler (comments are part of it);
    // without a handler it is read past.
    void ReadScript() {
        const std::string language = AttributeText(scanner_.Attributes, LanguageSy);
        std::string text;
        scanner_.InScript = handlers_.Script != nullptr;
        for (scanner_.NextScriptSymbol(); Sym() != Sy::ScriptEnd && Sym() != Sy::Eof; scanner_.NextScriptSymbol()) {
            if (handlers_.Script) text += scanner_.TokenText;
        }
        scanner_.InScript = false;
        if (handlers_.Script) handlers_.Script(language, text);
        Next();
    }

    HtmlScanner scanner_;
    const FrameSetHandlers& handlers_;
    std::string fileName_;
    std::string title_;
    std::string base_;
    std::string baseTarget_;
    int panels_ = 0;
    bool found_ = false;
};

// A file read keeps what it built at an open comment at the end; a memory
// read keeps it at any reader error.
bool ReadGuarded(const FrameSetSource& source, const FrameSetHandlers& handlers, FrameSetTarget* set) {
    FrameSetReader reader(source, handlers);
    if (source.kind == FrameSourceKind::File) {
        try {
            return reader.Read(set);
        } catch (const EParseError&) {
            return reader.Found();
        }
    }
    try {
        return reader.Read(set);
    } catch (const std::exception&) {
        return reader.Found();
    }
}

}  // namespace

bool ReadFrameSet(FrameSetTarget& set, const FrameSetSource& source, const FrameSetHandlers& handlers) {
    return ReadGuarded(source, handlers, &set);
}

bool IsFrameSetSource(const FrameSetSource& source, const IncludeHandler& include) {
    FrameSetHandlers handlers;
    handlers.Include = include;
    return ReadGuarded(source, handlers, nullptr);
}

}  // namespace quillery
