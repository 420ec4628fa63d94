/*
 * Tests NYM_CPtrArray, a growable array of void pointers: its growth step, the zeroing of new
 * slots, insertion and removal at any index, appending and copying, including from the array
 * itself, and range checks on reads and writes. The fake pointers from p() are only compared,
 * never followed, and contents() reads the array through GetSize and GetAt, so each check is a
 * plain vector comparison.
 */
#include "engine/base/NYM_CPtrArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Distinct fake pointers, never dereferenced.
void* p(int n) {
    // The offset of 0x1000 keeps every fake pointer away from nullptr, and the step of 8 keeps
    // them distinct.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1000 + n * 8));
}

std::vector<void*> contents(const NYM_CPtrArray& array) {
    std::vector<void*> out;
    for (int k = 0; k < array.GetSize(); ++k)
        out.push_back(array.GetAt(k));
    return out;
}

} // namespace

// Each case fills fullSize slots, marks the last one, then resizes with growBy, where -1 lets the
// array choose its own step. For example 100 / 8 = 12 gives 100 + 12 = 112, and 16384 / 8 = 2048
// is capped at 1024, which gives 17408.
TEST(NYM_CPtrArrayTest, GrowthRule) {
    struct Case {
        int fullSize;
        int growBy;
        int newSize;
        int expectedCapacity;
    } cases[] = {
        {0, -1, 10, 10},           // first allocation is exact
        {100, -1, 101, 112},       // step 100 / 8 = 12
        {8, -1, 9, 12},            // step at least 4
        {16384, -1, 16385, 17408}, // step at most 1024
        {100, 5, 101, 105},        // explicit step
        {100, 5, 200, 200},        // never less than asked
    };
    for (const Case& c : cases) {
        NYM_CPtrArray array;
        if (c.fullSize > 0)
            array.SetSize(c.fullSize);
        // In the first case this writes index -1; that case still expects size 10 afterwards, so
        // an out-of-range SetAt must leave the array untouched.
        array.SetAt(c.fullSize - 1, p(1));
        array.SetSize(c.newSize, c.growBy);
        EXPECT_EQ(array.GetMaxSize(), c.expectedCapacity) << c.fullSize << "->" << c.newSize;
        EXPECT_EQ(array.GetSize(), c.newSize);
        if (c.fullSize > 0) {
            EXPECT_EQ(array.GetAt(c.fullSize - 1), p(1));
        }
        // Slots beyond the old size must read as nullptr after growing.
        EXPECT_EQ(array.GetAt(c.newSize - 1), nullptr);
    }
}

TEST(NYM_CPtrArrayTest, ShrinkThenGrowWithinCapacityZeroesTheNewSlots) {
    NYM_CPtrArray array;
    array.SetSize(4);
    for (int k = 0; k < 4; ++k)
        array.SetAt(k, p(k));
    // Shrinking keeps the capacity of 4. Growing back within it must zero slots 2 and 3 and must
    // not expose the pointers stored there before.
    array.SetSize(2);
    array.SetSize(4);
    EXPECT_EQ(contents(array), (std::vector<void*>{p(0), p(1), nullptr, nullptr}));
    EXPECT_EQ(array.GetMaxSize(), 4);
    // After FreeExtra and RemoveAll, size, capacity and data pointer must all be zero, so the
    // storage is released.
    array.FreeExtra();
    array.RemoveAll();
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.GetMaxSize(), 0);
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(NYM_CPtrArrayTest, InsertRemoveAppendCopy) {
    NYM_CPtrArray array;
    // SetAtGrow past the end grows the array to index + 1 and fills the gap with nullptr.
    array.SetAtGrow(2, p(2));
    EXPECT_EQ(contents(array), (std::vector<void*>{nullptr, nullptr, p(2)}));
    // A count of 2 inserts two copies at index 1 and shifts the rest right by two.
    array.InsertAt(1, p(7), 2);
    EXPECT_EQ(contents(array), (std::vector<void*>{nullptr, p(7), p(7), nullptr, p(2)}));
    array.InsertAt(6, p(9)); // beyond the end: grows
    EXPECT_EQ(contents(array),
              (std::vector<void*>{nullptr, p(7), p(7), nullptr, p(2), nullptr, p(9)}));
    array.RemoveAt(0, 4);
    EXPECT_EQ(contents(array), (std::vector<void*>{p(2), nullptr, p(9)}));
    // RemoveAt cuts the count down to what remains past the index; a negative index or one past
    // the end removes nothing.
    array.RemoveAt(2, 10); // cut at the end
    array.RemoveAt(-1, 1);
    array.RemoveAt(5, 1);
    EXPECT_EQ(contents(array), (std::vector<void*>{p(2), nullptr}));

    // Appending the array to itself doubles it; the returned 2 equals the size before the append.
    EXPECT_EQ(array.Append(array), 2);
    EXPECT_EQ(contents(array), (std::vector<void*>{p(2), nullptr, p(2), nullptr}));
    // Inserting the array into itself at index 1 must copy its four elements as they were before
    // the insert, which gives eight in all.
    array.InsertAt(1, &array);
    EXPECT_EQ(contents(array),
              (std::vector<void*>{p(2), p(2), nullptr, p(2), nullptr, nullptr, p(2), nullptr}));

    NYM_CPtrArray copy;
    copy.SetSize(20);
    // Copy replaces the 20 slots set up before, so the copy ends with size 8 and upper bound 7.
    copy.Copy(array);
    EXPECT_EQ(contents(copy), contents(array));
    EXPECT_EQ(copy.GetUpperBound(), 7);

    // Reads out of range return nullptr, and a write at index 8 on a size-8 array neither grows it
    // nor changes its size.
    EXPECT_EQ(array.GetAt(-1), nullptr);
    EXPECT_EQ(array.GetAt(8), nullptr);
    array.SetAt(8, p(1));
    EXPECT_EQ(array.GetSize(), 8);
}
