// The engine's owning list, tag attributes and link targets.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/htmlun2/attributes.h"
#include "engine/htmlun2/free_list.h"
#include "engine/htmlun2/url_target.h"

namespace quillery {
namespace {

// Counts how many of its kind are alive.
struct Tracked {
    // The constructor adds one to the shared counter and the destructor takes one away, so the
    // counter always equals the number of live objects. Copying is deleted, so the list must build
    // items in place or take them by pointer.
    explicit Tracked(int* alive) : alive_(alive) { ++*alive_; }
    ~Tracked() { --*alive_; }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    int* alive_;
};

// Three items are emplaced, so the counter reads 3. Clear must destroy every one of them, bringing
// the counter back to 0, and must also leave the list empty.
TEST(HtmlUn2FreeList, ClearFreesEveryItemAndEmptiesTheList) {
    int alive = 0;
    TFreeList<Tracked> list;
    for (int i = 0; i < 3; ++i) list.Emplace(&alive);
    ASSERT_EQ(alive, 3);
    list.Clear();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(list.Empty());
}

// One item goes in through Emplace and one as a unique_ptr through Add. Destroying the list at the
// closing brace must free both kinds.
TEST(HtmlUn2FreeList, DestructionFreesTheItems) {
    int alive = 0;
    {
        TFreeList<Tracked> list;
        list.Emplace(&alive);
        list.Add(std::make_unique<Tracked>(&alive));
        ASSERT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

TEST(HtmlUn2FreeList, ExtractHandsTheItemOverAndDeleteFreesIt) {
    int alive = 0;
    TFreeList<Tracked> list;
    Tracked* first = &list.Emplace(&alive);
    list.Emplace(&alive);
    list.Emplace(&alive);
    // Extract hands ownership of item 0 to the caller. The returned pointer is the address Emplace
    // gave, and the list shrinks from 3 items to 2. Delete(1) then destroys the last of those 2,
    // and an index past the end throws.
    std::unique_ptr<Tracked> taken = list.Extract(0);
    EXPECT_EQ(taken.get(), first);
    EXPECT_EQ(list.Count(), 2u);
    list.Delete(1);
    EXPECT_EQ(alive, 2);  // the taken one and the one left in the list
    EXPECT_THROW(list.Delete(5), std::out_of_range);
}

// Add returns the stored item's address, and that address stays valid across 100 further Emplace
// calls. Add(nullptr) returns nullptr and stores nothing, so Count stays at 1 + 100 = 101.
TEST(HtmlUn2FreeList, ItemsKeepTheirAddressWhileTheListGrows) {
    TFreeList<std::string> list;
    std::string* first = list.Add(std::make_unique<std::string>("first"));
    for (int i = 0; i < 100; ++i) list.Emplace("more");
    EXPECT_EQ(&list[0], first);
    EXPECT_EQ(list.Add(nullptr), nullptr);
    EXPECT_EQ(list.Count(), 101u);
}

// HrefSy sits at index 0 and again at index 2, so a search can tell the first match from a later
// one. TargetSy sits between them at index 1.
TAttributeList Tag() {
    TAttributeList list;
    list.Emplace(HrefSy, 0, "a.htm");
    list.Emplace(TargetSy, 0, "right");
    list.Emplace(HrefSy, 0, "second.htm");
    return list;
}

// The out-parameter Find returns true and points at index 0, not at the second HrefSy at index 2.
// The const single-argument Find returns the match itself.
TEST(HtmlUn2Attributes, FindGivesTheFirstWithThatSymbol) {
    TAttributeList list = Tag();
    TAttribute* found = nullptr;
    ASSERT_TRUE(list.Find(HrefSy, found));
    EXPECT_EQ(found->Name, "a.htm");
    EXPECT_EQ(found, &list[0]);
    ASSERT_NE(std::as_const(list).Find(TargetSy), nullptr);
    EXPECT_EQ(std::as_const(list).Find(TargetSy)->Name, "right");
}

// The out-pointers are preset to items 1 and 2. When no symbol matches, both overloads return
// false and leave the pointer untouched. The single-argument form returns nullptr instead.
TEST(HtmlUn2Attributes, FindWithoutAMatchLeavesTheAttributeAsItWas) {
    const TAttributeList list = Tag();
    TAttributeList other = Tag();
    TAttribute* kept = &other[1];
    EXPECT_FALSE(other.Find(CoordsSy, kept));
    EXPECT_EQ(kept, &other[1]);
    const TAttribute* constKept = &list[2];
    EXPECT_FALSE(list.Find(ShapeSy, constKept));
    EXPECT_EQ(constKept, &list[2]);
    EXPECT_EQ(list.Find(NoHrefSy), nullptr);
}

TEST(HtmlUn2Attributes, AnEmptyListFindsNothing) {
    const TAttributeList list;
    EXPECT_EQ(list.Find(HrefSy), nullptr);
}

// Each argument of Assign is optional. std::nullopt keeps that field as it was, and a given value
// replaces it. A new TUrlTarget starts with both fields empty.
TEST(HtmlUn2UrlTarget, AssignSetsOnlyWhatIsGiven) {
    TUrlTarget link;
    EXPECT_TRUE(link.Url.empty());
    EXPECT_TRUE(link.Target.empty());
    link.Assign("a.htm", "right");
    link.Assign("b.htm", std::nullopt);
    EXPECT_EQ(link.Url, "b.htm");
    EXPECT_EQ(link.Target, "right");
    link.Assign(std::nullopt, "left");
    EXPECT_EQ(link.Url, "b.htm");
    EXPECT_EQ(link.Target, "left");
}

// An empty string counts as a given value, not as a missing one, so it clears both fields.
TEST(HtmlUn2UrlTarget, AnEmptyTextThatIsGivenReplaces) {
    TUrlTarget link("a.htm", "right");
    link.Assign("", "");
    EXPECT_TRUE(link.Url.empty());
    EXPECT_TRUE(link.Target.empty());
}

TEST(HtmlUn2UrlTarget, ClearEmptiesBoth) {
    TUrlTarget link("a.htm", "right");
    link.Clear();
    EXPECT_TRUE(link.Url.empty());
    EXPECT_TRUE(link.Target.empty());
}

}  // namespace
}  // namespace quillery
