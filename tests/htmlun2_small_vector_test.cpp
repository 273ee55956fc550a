// The vector that keeps its first items inside itself: items survive every
// move between the inside and the heap, and none is lost or freed twice.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/htmlun2/small_vector.h"

namespace quillery {
namespace {

// A value whose live copies are counted: a leak or a double destruction
// shows in the count.
class Counted {
public:
    Counted(std::string text, int* alive) : text_(std::move(text)), alive_(alive) { ++*alive_; }
    Counted(const Counted& other) : text_(other.text_), alive_(other.alive_) { ++*alive_; }
    Counted(Counted&& other) noexcept : text_(std::move(other.text_)), alive_(other.alive_) { ++*alive_; }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() { --*alive_; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    int* alive_;
};

using Vector = SmallVector<Counted, 2>;

std::vector<std::string> Texts(const Vector& items) {
    std::vector<std::string> texts;
    for (const Counted& item : items) texts.push_back(item.Text());
    return texts;
}

// Long enough that a lost or doubled string would be a heap fault.
std::string Word(int i) { return "item number " + std::to_string(i) + " of the small vector test"; }

TEST(SmallVector, ItemsSurviveGrowingShrinkingAndErasing) {
    int alive = 0;
    {
        Vector items;
        std::vector<std::string> expected;
        for (int i = 0; i < 9; ++i) {
            items.emplace_back(Word(i), &alive);
            expected.push_back(Word(i));
            ASSERT_EQ(Texts(items), expected) << "after " << i + 1;
        }
        EXPECT_EQ(alive, 9);
        EXPECT_GE(items.capacity(), 9u);

        items.erase(items.begin() + 3);
        expected.erase(expected.begin() + 3);
        EXPECT_EQ(Texts(items), expected);
        while (items.size() > 2) items.pop_back();
        items.shrink_to_fit();  // back inside
        EXPECT_EQ(items.capacity(), 2u);
        EXPECT_EQ(Texts(items), (std::vector<std::string>{Word(0), Word(1)}));
        EXPECT_EQ(alive, 2);
        EXPECT_THROW(items.at(2), std::out_of_range);
    }
    EXPECT_EQ(alive, 0);
}

TEST(SmallVector, MovesAndCopiesFromInsideAndFromTheHeap) {
    int alive = 0;
    for (const int count : {0, 1, 2, 3, 7}) {
        {
            Vector source;
            for (int i = 0; i < count; ++i) source.emplace_back(Word(i), &alive);
            const std::vector<std::string> expected = Texts(source);

            Vector copy(source);
            EXPECT_EQ(Texts(copy), expected) << count;
            Vector moved(std::move(source));
            EXPECT_EQ(Texts(moved), expected) << count;
            EXPECT_TRUE(source.empty()) << count;  // NOLINT(bugprone-use-after-move): moved-from is empty

            Vector assigned;
            assigned.emplace_back("to be replaced", &alive);
            assigned = std::move(moved);
            EXPECT_EQ(Texts(assigned), expected) << count;
            assigned.swap(copy);
            EXPECT_EQ(Texts(copy), expected) << count;
            EXPECT_EQ(alive, 2 * count) << count;
        }
        EXPECT_EQ(alive, 0) << count;
    }
}

TEST(SmallVector, PushingAnItemOfItsOwnWhileGrowingCopiesIt) {
    int alive = 0;
    Vector items;
    items.emplace_back(Word(0), &alive);
    items.emplace_back(Word(1), &alive);
    items.push_back(items[0]);  // the vector is full: its items move meanwhile
    items.push_back(items.back());
    EXPECT_EQ(Texts(items), (std::vector<std::string>{Word(0), Word(1), Word(0), Word(0)}));
}

}  // namespace
}  // namespace quillery
