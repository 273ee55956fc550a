#pragma once
// A text picture of a laid-out document, for tests and for looking: every
// section of a container with its band and cursor range, and every line of
// a text section with its indent, heights and text.
//
//   TSection y=0 flow=18 paint=18 cursors=0+11
//     line y=0 x=0 w=88 h=0+18+0 d=4 'Hello world'
//   TParagraphSpace y=18 flow=14 paint=14 cursors=11+0
//
// A table shows its place, grid and column widths and row heights, then
// its caption and each cell with its rectangle (from the table's top and
// the container's left) and vertical offset, their content indented:
//
//   ThtmlTable y=18 flow=26 paint=26 cursors=11+2
//     table x=0 w=40 grid=0+40 cols=20,18 rows=24
//     cell 0,0 x=2 y=2 18x22 v=0
//       TSection y=0 flow=18 paint=18 cursors=11+1
//         line y=0 x=0 w=8 h=0+18+0 d=4 'a'
//
// Line text shows an image as [img WxH], a floating one as [left WxH] or
// [right WxH], a control as [ctl WxH], and characters outside ' '..'~' as
// \xHH.
#include <string>

namespace quillery {

class TCell;

std::string DumpLayout(const TCell& cell);

}  // namespace quillery
