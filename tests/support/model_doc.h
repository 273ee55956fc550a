#pragma once
// Builds documents through the model's own operations, the way the HTML
// reader will, for layout, paint and hit tests with the test canvas.
// Pictures come from a bitmap request: a source named "WxH" (e.g. "20x10")
// is a grey picture of that size; any other name is missing.
#include <memory>
#include <string>
#include <string_view>

#include "engine/htmlsubs/section.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlun2/attributes.h"
#include "platform/core/canvas_test_canvas.h"
#include "support/recording_host.h"

namespace quillery::testing {

class ModelDoc {
public:
    ModelDoc();

    RecordingHost host;
    TSectionList root{host};
    platform::TestCanvas canvas;
    TMyFont font;        // the current font, as the reader's font stack top
    ReaderStyle style;
    TUrlTarget url;      // the open link

    // Closes the open section and opens a new one.
    TSection& Paragraph(Justification justify = Justification::Left, int level = 0);
    // Adds a finished section (closing the open one first).
    void Add(std::unique_ptr<TSectionBase> section);
    TSection& Open();    // the open section, opened when there is none
    void Text(std::string_view latin1);
    void Bold(bool on);
    void Italic(bool on);
    void Link(const std::string& href);  // empty: ends the link
    TImageObj& Image(const TAttributeList& attributes);
    void Close();

    // Closes, lays out for the width and returns the dump.
    std::string Layout(int width);
    int height = 0;
    int maxWidth = 0;
    // Paints the whole laid-out document on the test canvas; returns its record.
    std::string Paint(int width);

private:
    std::unique_ptr<TSection> open_;
};

// Attributes as a tag would give them: {{SrcSy, "20x10"}, {HeightSy, "40"}}.
// The numeric value is read from the text as the reader does (leading
// digits; BORDER without text is 1).
struct Attr {
    Symbol which;
    std::string text;
};
TAttributeList Attributes(std::initializer_list<Attr> attributes);

}  // namespace quillery::testing
