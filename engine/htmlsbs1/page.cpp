#include "engine/htmlsbs1/page.h"

#include "engine/htmlsubs/section_list.h"

namespace quillery {

std::unique_ptr<TSectionBase> TPage::Clone(TSectionList&) const {
    auto copy = std::make_unique<TPage>();
    copy->CopyBaseFrom(*this);
    return copy;
}

int TPage::Paint(platform::Canvas&, const platform::Rect& clip, IndentManager&, int, int y) {
    TopY = y;
    TSectionList& root = *ParentList;
    if (!root.Printing) return y + FlowHeight;
    // The page being printed: known from its height when the printer gave
    // one, else it is the clip rectangle (in document coordinates).
    const int pageTop = root.PageHeight > 0 ? root.PageBottom - root.PageHeight : clip.y + root.YOffset;
    if (y > pageTop + kMinDistanceFromTop && y < root.PageBottom) root.PageBottom = y;
    return y + FlowHeight;
}

}  // namespace quillery
