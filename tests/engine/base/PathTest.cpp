/*
 * Tests that NYM_Path keeps an ordered list of NYM_Pair coordinates, adds at either end, cuts the
 * list after a matching pair, prints itself, and frees the pairs it holds. The helpers read the
 * list back through its ListItem chain and capture printPath's standard output, so each check
 * compares plain values. The NYM_Pair::objectCount readings bracket a scope, so the path's
 * destructor must release every pair still in the list.
 */
#include "engine/base/NYM_Path.h"
#include "engine/base/NYM_Rect.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Walks the list from head to tail and casts each ListItem to NYM_Pair, so it relies on the path
// holding only NYM_Pair nodes.
std::vector<std::pair<int, int>> pairs(const NYM_Path& path) {
    std::vector<std::pair<int, int>> out;
    for (const ListItem* item = path.getPathList().getHead(); item; item = item->getNext()) {
        auto* pair = static_cast<const NYM_Pair*>(item);
        out.emplace_back(pair->x, pair->y);
    }
    return out;
}

std::string printed(const NYM_Path& path) {
    testing::internal::CaptureStdout();
    path.printPath();
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(NYM_PathTest, EndsRemoveAfterAndPrinting) {
    int pairsBefore = NYM_Pair::objectCount;
    {
        NYM_Path path;
        EXPECT_EQ(printed(path), "PATH:\n\tpath size = 0\n");
        int x = -1, y = -1;
        // On an empty path getFirst returns false and leaves x and y alone, which the check that x
        // is still -1 confirms.
        EXPECT_FALSE(path.getFirst(x, y));
        EXPECT_FALSE(path.removeHead());
        EXPECT_EQ(x, -1);

        path.addTail(1, 1);
        path.addTail(2, 2);
        path.addTail(3, 3);
        path.addHead(0, 0);
        path.addTail(2, 2);
        EXPECT_EQ(path.getSize(), 5);
        EXPECT_EQ(printed(path), "PATH:\n\t0,0\n\t1,1\n\t2,2\n\t3,3\n\t2,2\n");

        EXPECT_FALSE(path.removeAfter(9, 9));
        // removeAfter stops at the first matching pair and drops everything behind it, so (3, 3)
        // and the second (2, 2) both go; (9, 9) matches nothing and returns false.
        EXPECT_TRUE(path.removeAfter(2, 2)); // the first (2, 2)
        EXPECT_EQ(pairs(path), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}));
        EXPECT_TRUE(path.getLast(x, y));
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(2, 2));

        EXPECT_TRUE(path.removeHead());
        EXPECT_TRUE(path.getFirst(x, y));
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(1, 1));
        // Five pairs were added, two were dropped by removeAfter and one by removeHead, which
        // leaves two live pairs.
        EXPECT_EQ(NYM_Pair::objectCount, pairsBefore + 2);
        // This pair is added just before the scope ends, so the destructor must free three pairs,
        // not only the two counted above.
        path.addTail(5, 5);
    }
    EXPECT_EQ(NYM_Pair::objectCount, pairsBefore);
}

TEST(NYM_RectTest, StartsAtZeroAndCountsInstances) {
    int before = NYM_Rect::objectCount;
    NYM_Rect rect;
    NYM_Rect copy(rect);
    EXPECT_EQ(rect.top + rect.bottom + rect.left + rect.right, 0);
    EXPECT_EQ(NYM_Rect::objectCount, before + 2);
}
