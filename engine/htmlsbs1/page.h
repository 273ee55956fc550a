#pragma once
// TPage: a forced page break.  It takes no room; on a printed page it ends
// the page where it stands, unless it is at the very top of one.
#include <memory>

#include "engine/htmlsubs/section_base.h"

namespace quillery {

class TPage : public TSectionBase {
public:
    // A break this close to the top of a page would leave the page blank.
    static constexpr int kMinDistanceFromTop = 5;

    TPage() = default;

    std::unique_ptr<TSectionBase> Clone(TSectionList& root) const override;
    int Paint(platform::Canvas& canvas, const platform::Rect& clip, IndentManager& indents, int x, int y) override;
};

}  // namespace quillery
