#include "engine/world/MapOverview.h"
#include "engine/shapes/NYM_AnimatedShape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/world/MapRegionRenderer.h"
#include "engine/world/NYM_sSprite.h"
#include "tests/engine/world/WorldTestSupport.h"

#include <QColor>

#include <cstdlib>
#include <vector>

namespace {

using worldtest::solidShape;
using worldtest::WorldView;

constexpr int kOverviewSystem = 2;

// A map drawn by graphics system 0 through an ordinary view as the reference, with ground of
// two colours, tall upper tiles, objects and a sprite standing across tile borders.
class RegionDrawing : public WorldView {
protected:
    void SetUp() override { build(referenceWidth, referenceHeight); }

    MGL_Shape* shape(int w, int h, int r, int g, int b) {
        shapes.push_back(solidShape(w, h, r, g, b));
        return shapes.back().get();
    }
    NYM_MapShape* tallTile(int r, int g, int b) {
        tiles.emplace_back(new NYM_MapShape(solidShape(96, 150, r, g, b).release()));
        return tiles.back().get();
    }

    void paintMap(int cols, int rows) {
        showMap(cols, rows);
        MGL_Shape* grass = shape(96, 48, 40, 160, 40);
        MGL_Shape* sand = shape(96, 48, 200, 180, 100);
        for (int r = 0; r < map->getTileRows(); ++r)
            for (int c = 0; c < map->getTileCols(); ++c)
                map->setCell(c, r, 0, (c + r) % 3 == 0 ? sand : grass);
        map->setCell(2, 3, 2, tallTile(150, 40, 40));
        map->setCell(4, 5, 2, tallTile(40, 40, 150));
        map->setCell(5, 6, 1, shape(40, 60, 250, 250, 0));
        map->setCell(9, 9, 1, shape(40, 60, 0, 250, 250));
        auto* sprite = new NYM_sSprite(map.get(), 200, 70, nullptr);
        sprite->setShape(shape(30, 50, 255, 0, 255));
        selectGraphicsSystem(0);
    }

    // Pixels of the reference drawing inside `region` equal those of the region's drawing.
    int mismatches(const KitSurface& drawn, const KitRect& region) {
        int wrong = 0;
        for (int y = region.top; y < region.bottom; ++y)
            for (int x = region.left; x < region.right; ++x)
                wrong += pixel(x, y) != drawn.row(y - region.top)[x - region.left] ? 1 : 0;
        return wrong;
    }

    static constexpr int referenceWidth = 640;
    static constexpr int referenceHeight = 480;
    std::vector<std::unique_ptr<MGL_Shape>> shapes;
    std::vector<std::unique_ptr<NYM_MapShape>> tiles;
};

// Any region drawn alone shows exactly what the whole drawing shows there, tall shapes that
// reach in from outside included.
TEST_F(RegionDrawing, ARegionMatchesTheSamePartOfTheWholeDrawing) {
    paintMap(12, 12); // 6 x 6 tiles: map pixels 576 x 144
    clear();
    view->draw();
    MapRegionRenderer renderer(kOverviewSystem, 256, 128);
    renderer.prepare(*map);
    const KitRect regions[] = {
        {0, 0, 256, 128},    {150, 20, 300, 140}, {300, 0, 556, 128},
        {100, 60, 356, 144}, {190, 40, 230, 80},
    };
    for (const KitRect& region : regions) {
        const KitSurface& drawn = renderer.draw(*map, region);
        EXPECT_EQ(mismatches(drawn, region), 0)
            << region.left << "," << region.top << " " << region.width() << "x" << region.height();
    }
    EXPECT_EQ(GraphicsSystem::currentNumber(), 0) << "the caller's system is selected again";
}

// Labels and the highlight stay out of the region's picture and are left as they were; the
// renderer's view does not stay on the map, and an animation it drew runs on only when
// another view shows it.
TEST_F(RegionDrawing, LeavesLabelsHighlightObserversAndAnimationsAsTheyWere) {
    paintMap(12, 12);
    clear();
    view->draw();
    const int observersBefore = map->observerCount();
    map->setHighlight(1, 1);
    map->setLabelsVisible(1);
    MapRegionRenderer renderer(kOverviewSystem, 256, 128);
    const KitRect region{0, 0, 256, 128};
    const KitSurface& drawn = renderer.draw(*map, region);
    EXPECT_EQ(mismatches(drawn, region), 0) << "no highlight drawn";
    EXPECT_EQ(map->getHighlightCol(), 1);
    EXPECT_EQ(map->getHighlightRow(), 1);
    EXPECT_EQ(map->getLabelsVisible(), 1);
    EXPECT_EQ(map->observerCount(), observersBefore);

    NYM_AnimatedShape flag(2);
    flag.setFrame(0, shape(20, 20, 255, 0, 0));
    flag.setFrame(1, shape(20, 20, 0, 255, 0));
    map->setCell(3, 6, 1, &flag);
    ASSERT_EQ(flag.isIdle(), 1);
    renderer.draw(*map, region);
    EXPECT_EQ(flag.isIdle(), 1) << "no other view shows it";
    view->draw();
    ASSERT_EQ(flag.isIdle(), 0);
    renderer.draw(*map, region);
    EXPECT_EQ(flag.isIdle(), 0) << "the map's own view shows it";
    EXPECT_TRUE(flag.isObservedBy(view.get()));
    EXPECT_EQ(flag.observerCount(), 1);
    map->setCell(3, 6, 1, nullptr);
    view->draw();
    NYM_TimeReq::checkTimers();
    system->processRedraws();
}

class Overview : public RegionDrawing {
protected:
    // What 16-bit pixels may lose of a colour, summed over its components.
    static constexpr int kRounding = 12;
    static int colourDistance(QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    }

    // A picture pixel of tile (col, row), in the upper half that the solid rectangles of the
    // next row leave uncovered.
    QRgb atTile(const MapOverview& overview, int col, int row) const {
        int x = 0, y = 0;
        map->tileToScreen(col, row, x, y);
        return overview.picture().pixel((x + 48) / overview.scale(), (y + 6) / overview.scale());
    }
};

// The picture is the mean of squares of the whole drawing; after an edit only the chunks
// near it are drawn again, and the result equals a picture drawn afresh.
TEST_F(Overview, FollowsAnEditByRedrawingOnlyTheChunksItReaches) {
    paintMap(100, 100); // 50 x 50 tiles: 4800 x 1200 map pixels
    MapOverview overview(kOverviewSystem);
    ASSERT_TRUE(overview.sync(map.get()));
    EXPECT_EQ(overview.scale(), 8);
    EXPECT_EQ(overview.picture().size(), QSize(600, 150));
    EXPECT_EQ(overview.chunkCount(), 50);
    overview.drawAll(*map);
    EXPECT_TRUE(overview.isComplete());
    EXPECT_FALSE(overview.sync(map.get())) << "nothing changed";
    EXPECT_LE(colourDistance(atTile(overview, 21, 20), QColor(40, 160, 40)), kRounding);

    MGL_Shape* water = shape(96, 48, 20, 60, 230);
    map->setCell(21, 20, 0, water);
    ASSERT_TRUE(overview.sync(map.get()));
    EXPECT_GT(overview.pendingChunks(), 0);
    EXPECT_LE(overview.pendingChunks(), 4);
    overview.drawAll(*map);
    EXPECT_LE(colourDistance(atTile(overview, 21, 20), QColor(20, 60, 230)), kRounding);

    MapOverview fresh(kOverviewSystem);
    fresh.sync(map.get());
    fresh.drawAll(*map);
    EXPECT_EQ(overview.picture(), fresh.picture());
}

// Objects and sprites count as changes too; a map of another size starts a new picture, and
// no map leaves none.
TEST_F(Overview, SeesObjectsSpritesAndNewMaps) {
    paintMap(40, 40);
    MapOverview overview(kOverviewSystem);
    overview.sync(map.get());
    overview.drawAll(*map);

    map->setCell(20, 20, 1, shape(40, 60, 255, 255, 255));
    EXPECT_TRUE(overview.sync(map.get())) << "an object";
    overview.drawAll(*map);
    NYM_BaseSprite* sprite = map->getSprites().front();
    sprite->moveTo(sprite->getX() + 200, sprite->getY());
    EXPECT_TRUE(overview.sync(map.get())) << "a sprite moved";
    overview.drawAll(*map);
    map->setShowTileGrid(1);
    ASSERT_TRUE(overview.sync(map.get())) << "the grid";
    EXPECT_EQ(overview.pendingChunks(), overview.chunkCount());
    overview.drawAll(*map);

    paintMap(60, 40);
    ASSERT_TRUE(overview.sync(map.get()));
    EXPECT_EQ(overview.mapWidth(), 30 * 96);
    EXPECT_EQ(overview.mapHeight(), 20 * 24);
    EXPECT_EQ(overview.scale(), 5);
    EXPECT_EQ(overview.picture().size(), QSize(576, 96));
    EXPECT_FALSE(overview.sync(nullptr));
    EXPECT_TRUE(overview.picture().isNull());
}

} // namespace
