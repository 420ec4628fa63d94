// The open-file cache, the shape-table manager, hollow shapes and off-screen bitmaps.

#include "ShapeTestSupport.h"

#include "engine/shapes/MGL_Bitmap.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/MGL_ShapeTable.h"
#include "engine/shapes/NYM_HollowShape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/OpenFileCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace shapetest;

namespace {

class Tables : public ::testing::Test {
protected:
    void SetUp() override { renderSurface(); }

    // A picture table of `count` shapes, the i-th (10 + i) pixels wide and 300 high when tall.
    void writeTable(const std::string& name, int count, bool tall = false) {
        NYM_PicTable table(count);
        for (int i = 0; i < count; ++i) {
            table.setShape(i, new NYM_MapShape(makeShape(10 + i, tall && i == 0 ? 300 : 8, 0)));
        }
        ASSERT_EQ(table.saveTable(name.c_str()), 1);
    }
    WorkingDir dir;
};

std::string fileName(int i) {
    return std::string("f").append(std::to_string(i));
}

} // namespace

TEST_F(Tables, CacheKeepsTenFilesMostRecentlyUsedFirst) {
    for (int i = 0; i < 12; ++i) {
        std::ofstream(fileName(i)) << i;
    }
    OpenFileCache cache;
    std::FILE* first = cache.open("f0");
    ASSERT_NE(first, nullptr);
    for (int i = 1; i < 10; ++i) {
        cache.open(fileName(i));
    }
    EXPECT_EQ(cache.open("f0"), first); // found again, moved to the front
    EXPECT_EQ(cache.slotName(0), "f0");
    EXPECT_EQ(cache.slotName(9), "f1");
    cache.open("f10"); // the eleventh file closes the least recently used one
    EXPECT_EQ(cache.openCount(), OpenFileCache::kSlotCount);
    EXPECT_EQ(cache.slotName(0), "f10");
    EXPECT_EQ(cache.slotName(9), "f2");
    EXPECT_EQ(cache.open("missing"), nullptr); // a failed open takes no slot
    EXPECT_EQ(cache.slotName(0), "f10");
    cache.close(first);
    EXPECT_EQ(cache.openCount(), OpenFileCache::kSlotCount - 1);
}

TEST_F(Tables, ManagerLoadsSlotsOnceAndReportsMissingFiles) {
    std::filesystem::create_directories("Pshapes/Wrld");
    writeTable("Pshapes/Wrld/house01.ptb", 3);
    OpenFileCache cache;
    MGL_ShapeTabManager manager(4, &cache);
    manager.setTableName(0, "Pshapes\\WRLD\\House01.ptb");
    manager.setTableName(1, "Pshapes\\Wrld\\missing.ptb");
    manager.setTableName(9, "ignored.ptb");
    EXPECT_TRUE(manager.tableExists(0));
    EXPECT_FALSE(manager.tableExists(1));

    EXPECT_FALSE(manager.isLoaded(0));
    NYM_Shape* shape = manager.getShape(0, 2);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->width(), 12);
    EXPECT_EQ(manager.loadSlot(0), -1);
    EXPECT_EQ(manager.getTable(0)->getCount(), 3);

    EXPECT_EQ(manager.getTable(1), nullptr);
    EXPECT_EQ(manager.getShape(1, 0), nullptr);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(manager.loadSlot(1), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Not Found: Pshapes\\Wrld\\missing.ptb\n");
}

TEST_F(Tables, RequestsLoadConvertAndUnload) {
    writeTable("a.ptb", 2, true);
    writeTable("b.ptb", 1);
    OpenFileCache cache;
    MGL_ShapeTabManager manager(2, &cache);
    manager.setTableName(0, "a.ptb");
    manager.setTableName(1, "b.ptb");
    manager.setConvertAfterLoad(0, true);
    manager.setResident(1, true);
    manager.requestLoad(0);
    manager.requestLoad(1);
    manager.processRequests();
    ASSERT_TRUE(manager.isLoaded(0));
    EXPECT_EQ(manager.getShape(0, 0)->isRunForm(), 0); // 300 rows: left as it is
    EXPECT_EQ(manager.getShape(0, 1)->isRunForm(), 1);
    EXPECT_EQ(manager.getShape(1, 0)->isRunForm(), 0);

    manager.requestUnloadAll();
    manager.processRequests();
    EXPECT_FALSE(manager.isLoaded(0));
    EXPECT_TRUE(manager.isLoaded(1));           // resident
    EXPECT_NE(manager.getShape(0, 1), nullptr); // loads again on use
}

TEST_F(Tables, HollowShapeLoadsItsEntryOnFirstUse) {
    MGL_ShapeTable written(0);
    written.setShape(0, makeShape(5, 6, 0));
    written.setShape(1, makeShape(7, 3, 0));
    ASSERT_EQ(written.saveTable("hollow.stb"), 1);

    MGL_ShapeTable table("hollow.stb");
    NYM_HollowShape hollow(&table, 1);
    EXPECT_FALSE(table.isLoaded());
    EXPECT_EQ(hollow.width(), 7);
    EXPECT_TRUE(table.isLoaded());
    hollow.lock();
    EXPECT_EQ(hollow.resolve()->isLocked(), 1);
    hollow.unlock();

    NYM_HollowShape nothing(&table, 5);
    EXPECT_EQ(nothing.resolve(), nullptr);
    EXPECT_EQ(nothing.height(), 0);
    nothing.drawTransparent(0, 0);

    // A table entry that is a hollow shape yields the shape it refers to.
    table.setShape(2, new NYM_HollowShape(&table, 0));
    EXPECT_EQ(table.getShape(2), table.getShape(0));
}

// A picture table that takes over a shape table owns what it got: every shape once, the
// wrappers of entries referring into the old table gone, a reference into a third table kept
// as a wrapper (its shape stays with that table). The leak checker and the counts both see it.
TEST_F(Tables, PictureTableTakingOverAShapeTableOwnsEachShapeOnce) {
    const int hollowsBefore = NYM_HollowShape::objectCount;
    MGL_ShapeTable third(0);
    third.setShape(0, makeShape(9, 9, 0));
    {
        MGL_ShapeTable source(0);
        MGL_Shape* first = makeShape(5, 6, 0);
        source.setShape(0, first);
        source.setShape(1, new NYM_HollowShape(&source, 0));
        source.setShape(2, new NYM_HollowShape(&third, 0));
        source.setShape(3, new NYM_HollowShape(&source, 7)); // refers to nothing
        auto* shared = new NYM_HollowShape(&source, 0);
        source.setShape(4, shared);
        source.setShape(5, shared);

        NYM_PicTable taken(source);
        ASSERT_EQ(taken.getCount(), 6);
        EXPECT_EQ(taken.getShape(0), first);
        EXPECT_EQ(taken.getShape(1), first);
        EXPECT_EQ(taken.getShape(4), first);
        EXPECT_EQ(taken.getShape(5), first);
        ASSERT_NE(dynamic_cast<NYM_HollowShape*>(taken.getShape(2)), nullptr);
        EXPECT_EQ(taken.getShape(2)->width(), 9);
        EXPECT_EQ(taken.getShape(3), nullptr);
        EXPECT_EQ(NYM_HollowShape::objectCount, hollowsBefore + 1);
        EXPECT_EQ(source.getShape(1), first); // the old table still answers, owning nothing
    }
    EXPECT_EQ(NYM_HollowShape::objectCount, hollowsBefore);
    EXPECT_EQ(third.getShape(0)->width(), 9);
}

TEST_F(Tables, BitmapPixelsAreDrawnByTheGraphicsSystem) {
    MGL_Bitmap bitmap(8, 4);
    ASSERT_NE(bitmap.surface(), nullptr);
    bitmap.beginAccess();
    bitmap.putPixel(2, 1, 0xF800);
    bitmap.endAccess();
    MGL_Bitmap copy(4, 4);
    bitmap.copyTo(&copy);
    EXPECT_EQ(copy.surface()->getPixel(2, 1), 0xF800);

    KitSurface& render = renderSurface();
    clear(render, 0x1111);
    MGL_GraphicsSystem::instance(0).putBitmap(20, 30, &bitmap);
    EXPECT_EQ(render.getPixel(22, 31), 0xF800);
}
