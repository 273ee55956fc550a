/*
 * Tests TStringBitmapList, which keeps its entries sorted by the normalised key from ImageCacheKey
 * and gives each one a use count and an age. AddObject and GetImage raise the count, and Release
 * lowers it. AgeAll ages every entry and drops any unused one whose age has passed MaxCache.
 * SetCacheCount applies a new limit at once. Purge drops every unused entry whatever its age.
 */
#include "engine/image_cache/image_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quillery {
namespace {

// Each entry holds a 1 x 1 picture through a shared pointer, which lets a test keep the picture
// after the entry is gone.
std::unique_ptr<TBitmapItem> Entry() {
    auto item = std::make_unique<TBitmapItem>();
    item->Image = std::make_shared<const platform::RgbaImage>(1, 1);
    return item;
}

// Lists the keys in index order, which shows the sort and the normalised spelling.
std::vector<std::string> Keys(const TStringBitmapList& cache) {
    std::vector<std::string> keys;
    for (int i = 0; i < cache.Count(); ++i) keys.push_back(cache.Key(i));
    return keys;
}

// Whitespace and control bytes are trimmed from both ends, so "\x01x " becomes "X", and a name
// made only of blanks becomes an empty key.
TEST(ImageCacheKeys, UpperCasedAndTrimmed) {
    EXPECT_EQ(ImageCacheKey("  pics/Foo.gif\t\r\n"), "PICS/FOO.GIF");
    EXPECT_EQ(ImageCacheKey(std::string("\x01x\x20", 3)), "X");
    EXPECT_EQ(ImageCacheKey("caf\xE9.png"), "CAF\xE9.PNG");  // only A-Z change
    EXPECT_EQ(ImageCacheKey(" \t "), "");
}

// AddObject returns where the key landed in sorted order. " a.GIF" goes in at 0 and pushes the
// others up. A key already present returns -1 whatever its spelling.
TEST(ImageCacheList, SortedUniqueAndCounted) {
    TStringBitmapList cache;
    EXPECT_EQ(cache.AddObject("b.gif", Entry()), 0);
    EXPECT_EQ(cache.AddObject("c.gif", Entry()), 1);
    EXPECT_EQ(cache.AddObject(" a.GIF", Entry()), 0);
    EXPECT_EQ(cache.AddObject("B.GIF ", Entry()), -1);  // taken
    EXPECT_EQ(Keys(cache), (std::vector<std::string>{"A.GIF", "B.GIF", "C.GIF"}));
    EXPECT_EQ(cache.IndexOf("c.Gif"), 2);
    EXPECT_EQ(cache.IndexOf("d.gif"), -1);
    EXPECT_EQ(cache.Item(1).UseCount, 1);  // raised by AddObject
}

// GetImage sets the age back to 0 and adds a use, giving 2. AddRef then makes 3 and two Releases
// make 1, because every name is normalised first. Names that are not in the cache are ignored.
TEST(ImageCacheList, GetImageAddRefRelease) {
    TStringBitmapList cache;
    cache.AddObject("a", Entry());
    cache.Item(0).Age = 3;
    TBitmapItem& item = cache.GetImage(0);
    EXPECT_EQ(item.Age, 0);
    EXPECT_EQ(item.UseCount, 2);
    cache.AddRef("A");
    cache.Release(" a ");
    cache.Release("a");
    EXPECT_EQ(item.UseCount, 1);
    cache.AddRef("missing");
    cache.Release("missing");
    EXPECT_EQ(cache.Count(), 1);
}

// Ages reach 1 to 4 without any drop. On the fifth AgeAll the age of 5 passes MaxCache 4 and the
// unused entry goes.
TEST(ImageCacheList, UnusedEntriesSurviveMaxCacheLoadsThenGo) {
    TStringBitmapList cache;
    EXPECT_EQ(cache.MaxCache(), 4);
    cache.AddObject("unused", Entry());
    cache.Release("unused");
    cache.AddObject("used", Entry());
    for (int load = 1; load <= 4; ++load) {
        cache.AgeAll();
        EXPECT_EQ(cache.Count(), 2) << load;
    }
    cache.AgeAll();
    EXPECT_EQ(Keys(cache), (std::vector<std::string>{"USED"}));
    for (int load = 0; load < 10; ++load) cache.AgeAll();
    EXPECT_EQ(cache.Count(), 1);  // still used
}

// A count taken down to -1 is still treated as unused.
TEST(ImageCacheList, ReleasedBelowZeroCountsAsUnused) {
    TStringBitmapList cache;
    cache.AddObject("a", Entry());
    cache.Release("a");
    cache.Release("a");
    cache.Purge();
    EXPECT_EQ(cache.Count(), 0);
}

// With a limit of 2: B, aged 3, is dropped; A, aged 1, stays; C is in use again. With a limit of
// 0, A's age of 1 passes the limit too.
TEST(ImageCacheList, SetCacheCountDropsOlderUnusedEntries) {
    TStringBitmapList cache;
    for (const char* name : {"a", "b", "c"}) {
        cache.AddObject(name, Entry());
        cache.Release(name);
    }
    cache.Item(0).Age = 1;
    cache.Item(1).Age = 3;
    cache.Item(2).Age = 3;
    cache.AddRef("c");
    cache.SetCacheCount(2);
    EXPECT_EQ(Keys(cache), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(cache.MaxCache(), 2);
    cache.SetCacheCount(0);
    EXPECT_EQ(Keys(cache), (std::vector<std::string>{"C"}));
}

TEST(ImageCacheList, PurgeAndClear) {
    TStringBitmapList cache;
    cache.AddObject("kept", Entry());
    cache.AddObject("dropped", Entry());
    cache.Release("dropped");
    cache.Purge();
    EXPECT_EQ(Keys(cache), (std::vector<std::string>{"KEPT"}));
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
}

// Clear destroys the entry, but the SharedPicture taken from it still holds the pixels.
TEST(ImageCacheList, PicturesOutliveTheirEntries) {
    TStringBitmapList cache;
    auto item = Entry();
    const SharedPicture held = item->Image;
    cache.AddObject("a", std::move(item));
    cache.Clear();
    EXPECT_EQ(held->width, 1);
}

TEST(ImageCacheList, OneCachePerProcess) { EXPECT_EQ(&ProcessImageCache(), &ProcessImageCache()); }

}  // namespace
}  // namespace quillery
