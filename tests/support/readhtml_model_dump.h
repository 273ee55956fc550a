#pragma once
// What the HTML reader built, as text: one line per section of a container
// with its kind, list level, alignment and list marker, and every run of
// a text section with its text and font.  Layout plays no part, so tests of
// the reader say what it made without measuring anything.
//
//   TSection L0: "Hello "{12} "world"{12b}
//   TParagraphSpace
//   THeadingSpace 1
//   TSection L0 center: "Title"{24b}
//   TOListItem L1 #3A: "third"{12}
//   TPreFormated L0: "a  b"{10 fixed}
//   TSection L0: "here"{12u #0000ff ->a.htm@main}
//
// A run shows its normal size, then b i u s for its style, "fixed" for the
// pre-formatted face, the face when it is neither of the root's faces,
// a colour other than the root's text colour, sub or sup, and its link.
// A table shows its settings, then its caption, rows and cells, each
// cell's content indented below it:
//
//   ThtmlTable border L0 pad=1 spacing=4
//     TR
//       TD middle span=2x1
//         TSection L0: "a"{12}
// Runs without text are left out.  An image shows as [img SRC], a control
// byte as [ctl]; characters outside ' '..'~' as \xHH.
#include <string>

namespace quillery {
class TCell;
class TSectionList;
}  // namespace quillery

namespace quillery::testing {

std::string DumpModel(const TSectionList& root);
std::string DumpModel(const TCell& cell, const TSectionList& root);

}  // namespace quillery::testing
