#pragma once
// A text picture of a laid-out document, for tests and for looking: every
// section of a container with its band and cursor range, and every line of
// a text section with its indent, heights and text.
//
//   TSection y=0 flow=18 paint=18 cursors=0+11
//     line y=0 x=0 w=88 h=0+18+0 d=4 'Hello world'
//   TParagraphSpace y=18 flow=14 paint=14 cursors=11+0
//
// Line text shows an image as [img WxH], a floating one as [left WxH] or
// [right WxH], a control as [ctl WxH], and characters outside ' '..'~' as
// \xHH.
#include <string>

namespace quillery {

class TCell;

std::string DumpLayout(const TCell& cell);

}  // namespace quillery
