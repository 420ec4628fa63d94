#include "engine/gfx/MGL_Font.h"
#include "engine/kit/KitLineBlend.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/world/NYM_BaseSprite.h"
#include "engine/world/NYM_sSprite.h"
#include "tests/engine/world/WorldTestSupport.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using worldtest::solidShape;
using worldtest::WorldView;

// A sprite that can take the secondary slot; draws its shape standing on (x, y).
class SlotSprite : public NYM_BaseSprite {
public:
    SlotSprite(int slot, NYM_TiledMap* map, int x, int y, NYM_BaseShape* shape)
        : NYM_BaseSprite(slot, map, x, y, shape) {}
    void getBounds(int& left, int& top, int& right, int& bottom) override {
        left = x;
        top = y - shapeHeight();
        right = x + shapeWidth();
        bottom = y;
    }
    void draw(int originX, int originY) override {
        if (shape != nullptr)
            shape->drawTransparent(originX + x, originY + y - shape->height());
    }
};

// The anchor cell (2, 4) holds tile (1, 2): its left corner is x 72, its centre line y 48,
// so a tile T of the upper layer is drawn at (48, 72 - T height).
class MapRendering : public WorldView {
protected:
    void SetUp() override {
        WorldView::SetUp();
        showMap(8, 8);
        clear();
    }

    // A map shape of w x h in one colour with the given edge codes set (side, index).
    NYM_MapShape* tile(int w, int h, int r, int g, int b,
                       std::initializer_list<std::pair<int, int>> walls) {
        auto* shape = new NYM_MapShape(solidShape(w, h, r, g, b).release());
        for (const auto& [side, i] : walls)
            shape->setEdgeCode(side, i, NYM_MapShape::kImpassable);
        tiles.emplace_back(shape);
        return shape;
    }
    MGL_Shape* plain(int w, int h, int r, int g, int b, int clearColumns = 0) {
        plains.push_back(solidShape(w, h, r, g, b, clearColumns));
        return plains.back().get();
    }

    std::vector<std::unique_ptr<NYM_MapShape>> tiles;
    std::vector<std::unique_ptr<MGL_Shape>> plains;
};

TEST_F(MapRendering, EdgeCodesDecideWhetherATallTileStandsInFrontOfTheObject) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> walls;
        bool tileInFront;
    };
    const Case cases[] = {
        {"B.S deferred", {{NYM_MapShape::kSideB, 2}}, true},
        {"D.S deferred", {{NYM_MapShape::kSideD, 2}}, true},
        {"B.SW without A.N deferred", {{NYM_MapShape::kSideB, 1}}, true},
        {"B.SW with A.N drawn first",
         {{NYM_MapShape::kSideB, 1}, {NYM_MapShape::kSideA, 0}},
         false},
        {"only A.N drawn first", {{NYM_MapShape::kSideA, 0}}, false},
        {"no walls drawn first", {}, false},
    };
    MGL_Shape* object = plain(48, 30, 0, 0, 255); // x 72..119, y 30..59
    map->setCell(2, 4, 1, object);
    for (const auto& c : cases) {
        map->setCell(1, 2, 2, tile(96, 100, 255, 0, 0, c.walls)); // x 48..143, y -28..71
        clear();
        view->draw();
        EXPECT_EQ(pixel(90, 45), c.tileInFront ? rgb(255, 0, 0) : rgb(0, 0, 255)) << c.what;
        EXPECT_EQ(pixel(130, 45), rgb(255, 0, 0)) << c.what;
    }
    // A tile that is no map shape is left out when the cell is occupied...
    map->setCell(1, 2, 2, plain(96, 100, 0, 255, 0));
    clear();
    view->draw();
    EXPECT_EQ(pixel(130, 45), rgb(0, 0, 0));
    // ...and drawn when it is not.
    map->setCell(2, 4, 1, nullptr);
    view->draw();
    EXPECT_EQ(pixel(130, 45), rgb(0, 255, 0));
}

TEST_F(MapRendering, SpritesDiagonallyAboveAreDrawnAgainOverAnOpenTile) {
    // A sprite in the north-east cell (2, 3) stands at (96, 48): with a shape 20 wide it is
    // centred at x 110..129, y 28..47, inside the tall tile's rectangle.
    MGL_Shape* figure = plain(20, 20, 0, 255, 0);
    auto* sprite = new NYM_sSprite(map.get(), 96, 48, nullptr);
    sprite->setShape(figure);
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> walls;
        bool spriteOnTop;
    };
    const Case cases[] = {
        {"A.N open side", {{NYM_MapShape::kSideA, 0}}, true},
        {"C.N open side", {{NYM_MapShape::kSideC, 0}}, true},
        {"A.N with A.E wall", {{NYM_MapShape::kSideA, 0}, {NYM_MapShape::kSideA, 2}}, false},
        {"A.N with D.SE wall", {{NYM_MapShape::kSideA, 0}, {NYM_MapShape::kSideD, 1}}, false},
        {"no north code", {}, false},
    };
    for (const auto& c : cases) {
        map->setCell(1, 2, 2, tile(96, 100, 255, 0, 0, c.walls));
        clear();
        view->draw();
        EXPECT_EQ(pixel(115, 35), c.spriteOnTop ? rgb(0, 255, 0) : rgb(255, 0, 0)) << c.what;
    }
}

TEST_F(MapRendering, MiddleLayerTilesSitAtTheirOwnOffsets) {
    // Plain position of a 10 x 10 tile anchored at (2, 4): (48, 62).
    MGL_Shape* small = plain(10, 10, 255, 255, 0);
    map->setMiddleCell(1, 2, small);
    view->draw();
    EXPECT_EQ(pixel(50, 52), rgb(255, 255, 0)) << "drawn at once: (2, -10)";
    EXPECT_EQ(pixel(49, 52), rgb(0, 0, 0));
    EXPECT_EQ(pixel(50, 51), rgb(0, 0, 0));

    auto* deferredTile = tile(10, 10, 255, 255, 0, {{NYM_MapShape::kSideB, 2}});
    map->setMiddleCell(1, 2, deferredTile);
    map->setCell(2, 4, 1, plain(4, 4, 0, 0, 255)); // an object makes the tile wait
    clear();
    view->draw();
    EXPECT_EQ(pixel(53, 52), rgb(255, 255, 0)) << "deferred: (5, -10)";
    EXPECT_EQ(pixel(52, 52), rgb(0, 0, 0));
    EXPECT_EQ(pixel(53, 51), rgb(0, 0, 0));

    // The upper layer's tiles take no offset.
    map->setMiddleCell(1, 2, nullptr);
    map->setCell(2, 4, 1, nullptr);
    map->setCell(1, 2, 2, small);
    clear();
    view->draw();
    EXPECT_EQ(pixel(48, 62), rgb(255, 255, 0));
    EXPECT_EQ(pixel(47, 62), rgb(0, 0, 0));
    EXPECT_EQ(pixel(48, 61), rgb(0, 0, 0));
}

TEST_F(MapRendering, GroundIsDrawnFirstWithItsBottomOnTheDiamond) {
    MGL_Shape* ground = plain(96, 48, 90, 90, 90);
    MGL_Shape* object = plain(10, 10, 0, 0, 255);
    map->setCell(1, 2, 0, ground); // tile (1, 2): left 48, top 24
    map->setCell(2, 4, 1, object); // cell (2, 4): x 72.., bottom 60
    view->draw();
    EXPECT_EQ(pixel(48, 24), rgb(90, 90, 90));
    EXPECT_EQ(pixel(47, 24), rgb(0, 0, 0));
    EXPECT_EQ(pixel(143, 71), rgb(90, 90, 90));
    EXPECT_EQ(pixel(72, 50), rgb(0, 0, 255));
    EXPECT_EQ(pixel(72, 49), rgb(90, 90, 90));
}

TEST_F(MapRendering, TwoSpritesInOneCellPrimaryNewestSecondaryOldest) {
    MGL_Shape* red = plain(10, 10, 255, 0, 0);
    MGL_Shape* green = plain(10, 10, 0, 255, 0);
    MGL_Shape* blue = plain(10, 10, 0, 0, 255);
    MGL_Shape* white = plain(10, 10, 255, 255, 255);
    // Cell (2, 4) stands at (72, 60); a slot-1 sprite stands 12 pixels right in the same cell.
    auto* olderPrimary = new SlotSprite(0, map.get(), 72, 60, red);
    auto* newerPrimary = new SlotSprite(0, map.get(), 72, 60, green);
    auto* olderSecondary = new SlotSprite(1, map.get(), 84, 60, blue);
    auto* newerSecondary = new SlotSprite(1, map.get(), 84, 60, white);
    view->draw();
    EXPECT_EQ(pixel(75, 55), rgb(0, 255, 0)) << "the newest primary";
    EXPECT_EQ(pixel(90, 55), rgb(0, 0, 255)) << "the oldest secondary";
    EXPECT_EQ(countPixels(rgb(255, 0, 0)), 0);
    EXPECT_EQ(countPixels(rgb(255, 255, 255)), 0);
    int col = -1, row = -1;
    map->screenToCell(72 + 24, 60 - 12, col, row);
    EXPECT_EQ(map->spriteAt(col, row), newerPrimary);

    delete newerPrimary;
    EXPECT_EQ(map->spriteAt(col, row), nullptr) << "no index entry outlives its sprite";
    delete olderSecondary;
    clear();
    view->draw();
    EXPECT_EQ(pixel(75, 55), rgb(255, 0, 0));
    EXPECT_EQ(pixel(90, 55), rgb(255, 255, 255));
    (void)olderPrimary;
    (void)newerSecondary;
    // A sprite off the grid is in no index and is not drawn.
    new SlotSprite(0, map.get(), 5000, 5000, blue);
    clear();
    view->draw();
    EXPECT_EQ(countPixels(rgb(0, 0, 255)), 0);
}

TEST_F(MapRendering, HighlightOutlineOnlyWhenItsTileIsDrawn) {
    const std::uint16_t red = static_cast<std::uint16_t>(system->red()->value());
    map->setHighlight(1, 2);
    view->draw();
    EXPECT_EQ(map->getHighlightX(), 48);
    EXPECT_EQ(map->getHighlightY(), 24);
    EXPECT_EQ(pixel(48 + 48, 24), red) << "top corner";
    EXPECT_EQ(pixel(48, 24 + 24), red) << "left corner";
    EXPECT_EQ(pixel(48 + 95, 24 + 24), red) << "right corner";
    EXPECT_GT(countPixels(red), 150);

    // Scrolled so that tile row 2 lies above the visible tile range.
    map->setHighlight(1, 0);
    showMap(40, 40);
    view->scrollBy(0, 100);
    map->setHighlight(1, 0);
    clear();
    view->draw();
    EXPECT_EQ(map->getHighlightX(), NYM_IsoMap::notDrawn);
    EXPECT_EQ(countPixels(red), 0);
}

TEST_F(MapRendering, TileGridOutlinesEveryVisibleTileInTheGridColour) {
    map->setGridColour(NYM_Color(rgb(0, 255, 255)));
    map->setShowTileGrid(1);
    view->draw();
    // Tile (0, 1) is fully visible: left 0, top 0.
    EXPECT_EQ(pixel(48, 0), rgb(0, 255, 255));
    EXPECT_EQ(pixel(0, 24), rgb(0, 255, 255));
    EXPECT_EQ(pixel(48, 47), rgb(0, 255, 255));
    map->setShowTileGrid(0);
    clear();
    view->draw();
    EXPECT_EQ(countPixels(rgb(0, 255, 255)), 0);

    // Half see-through: the ground shows through, mixed once where outlines meet.
    const std::uint16_t cyan = rgb(0, 255, 255);
    const std::vector<std::pair<int, int>> onGrid = {{48, 0}, {0, 24}, {48, 47}, {95, 24}};
    std::vector<std::uint16_t> under;
    for (auto [x, y] : onGrid)
        under.push_back(pixel(x, y));
    map->setGridOpacity(50);
    map->setShowTileGrid(1);
    clear();
    view->draw();
    for (std::size_t i = 0; i < onGrid.size(); ++i)
        EXPECT_EQ(pixel(onGrid[i].first, onGrid[i].second), KitLineBlend::mix(under[i], cyan, 128))
            << onGrid[i].first << "," << onGrid[i].second;
}

TEST_F(MapRendering, LabelsOnlyAtFullZoomAndWithAFont) {
    std::filesystem::create_directories("support");
    std::ofstream("support/label.fnt") << "family DejaVu Sans\nsize 14\nweight bold\n";
    MGL_Font font;
    ASSERT_EQ(font.load("label.fnt"), 0);
    const NYM_Color yellow(rgb(255, 255, 0));
    map->setLabelsVisible(1);
    map->addLabel(1, 2, "Gate", &font, yellow);
    map->addLabel(2, 2, "NoFont", nullptr, yellow);
    const MapLabel* label = map->findLabel(1, 2);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->offsetX, 0);
    EXPECT_LT(label->offsetX, 48);

    view->draw();
    const int atFullZoom = countPixels(rgb(255, 255, 0));
    EXPECT_GT(atFullZoom, 10);
    // Every label pixel lies in tile (1, 2)'s bounding box: x 48..143, y 24..71.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (pixel(x, y) == rgb(255, 255, 0)) {
                ASSERT_TRUE(x >= 48 && x <= 143 && y >= 24 && y <= 71) << x << "," << y;
            }
        }
    }

    for (const auto& [zx, zy] : {std::pair{50, 100}, std::pair{100, 200}}) {
        view->setZoom(zx, zy);
        clear();
        view->draw();
        EXPECT_EQ(countPixels(rgb(255, 255, 0)), 0) << zx << "x" << zy;
    }
    view->setZoom(100, 100);
    map->setLabelsVisible(0);
    clear();
    view->draw();
    EXPECT_EQ(countPixels(rgb(255, 255, 0)), 0);
}

TEST_F(MapRendering, TallShapesWidenTheVisibleCellRange) {
    const NYM_Rect before = view->getCellRange();
    EXPECT_EQ(before.left, 0);
    EXPECT_EQ(before.right, 7);
    showMap(100, 100);
    // Last row = 2 * (maxShapeHeight + 200 + 12 - 1) / 24 in a 200-pixel-high area.
    EXPECT_EQ(view->getCellRange().bottom, 2 * (48 + 211) / 24);
    map->setCell(5, 5, 2, plain(96, 200, 1, 1, 1));
    view->scrollBy(0, 0);
    EXPECT_EQ(view->getCellRange().bottom, 2 * (200 + 211) / 24);
    map->setCell(5, 5, 2, nullptr);
    view->scrollBy(0, 0);
    EXPECT_EQ(view->getCellRange().bottom, 2 * (200 + 211) / 24);
}

// The ground is kept between frames and only the strips a scroll uncovers are drawn again.
// Tiles taller than a diamond with transparent columns overlap and show through to each
// other, so a strip drawn in the wrong order or past its edge shows as differing pixels.
TEST_F(MapRendering, KeptGroundEqualsAFreshDrawingAfterScrollsAndChanges) {
    showMap(40, 40);
    for (int r = 0; r < map->getTileRows(); ++r)
        for (int c = 0; c < map->getTileCols(); ++c)
            map->setCell(c, r, 0,
                         plain(96, 56, 40 + 9 * c % 200, 30 + 13 * r % 200, 60 + 7 * (c + r) % 190,
                               (c + r) % 5));
    auto frame = [this] {
        clear(10, 20, 30);
        view->draw();
        return surfacePixels();
    };
    // Setting the grid flag to what it is still counts as a change of the ground.
    auto fresh = [&] {
        map->setShowTileGrid(map->getShowTileGrid());
        return frame();
    };
    frame();
    frame();
    EXPECT_EQ(system->isLayerUnchanged(), 1) << "an unchanged ground is drawn again";

    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"scroll right and down", [&] { view->scrollBy(7, 3); }},
        {"scroll left", [&] { view->scrollBy(-20, 0); }},
        {"scroll up", [&] { view->scrollBy(0, -11); }},
        {"scroll past a whole view", [&] { view->scrollBy(400, 250); }},
        {"scroll one pixel back", [&] { view->scrollBy(-1, -1); }},
        {"replace a visible tile", [&] { map->setCell(5, 8, 0, plain(96, 48, 255, 0, 255)); }},
        {"show the grid", [&] { map->setShowTileGrid(1); }},
        {"scroll with the grid", [&] { view->scrollBy(5, -5); }},
        {"recolour the grid", [&] { map->setGridColour(NYM_Color(0xFFE0)); }},
    };
    for (const auto& step : steps) {
        step.change();
        const auto kept = frame();
        EXPECT_EQ(kept, fresh()) << step.step;
    }
}

// The surface keeps the previous frame, as a window's does: wherever no ground tile lies, the
// next frame must show the area's colour, whatever was there before.
TEST_F(MapRendering, EmptyGroundShowsTheAreaColourNeverAnEarlierFrame) {
    showMap(12, 12);
    auto paintAll = [&] {
        for (int r = 0; r < map->getTileRows(); ++r)
            for (int c = 0; c < map->getTileCols(); ++c)
                map->setCell(c, r, 0, plain(96, 48, 40 + 20 * c, 30 + 15 * r, 90));
    };
    paintAll();
    auto keptFrame = [&] {
        view->draw();
        return surfacePixels();
    };
    // Drawn from scratch over a surface of another colour.
    auto freshFrame = [&] {
        clear(250, 0, 250);
        map->setShowTileGrid(map->getShowTileGrid());
        view->draw();
        return surfacePixels();
    };
    const auto areaColour = static_cast<std::uint16_t>(area->colour().value());
    keptFrame();

    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"erase one visible tile", [&] { map->setCell(1, 2, 0, nullptr); }},
        {"erase every tile",
         [&] {
             for (int r = 0; r < map->getTileRows(); ++r)
                 for (int c = 0; c < map->getTileCols(); ++c)
                     map->setCell(c, r, 0, nullptr);
         }},
        {"paint again", paintAll},
        {"scroll past the map's right and bottom edges", [&] { view->scrollBy(900, 900); }},
        {"scroll back part of a row", [&] { view->scrollBy(-30, -13); }},
        {"zoom in", [&] { view->setZoom(200, 200); }},
        {"scroll while zoomed", [&] { view->scrollBy(-40, -20); }},
        {"zoom back", [&] { view->setZoom(100, 100); }},
        {"a new, smaller map",
         [&] {
             map->setWidth(6);
             map->setHeight(6);
             view->setMap(map.get());
         }},
    };
    for (const auto& step : steps) {
        step.change();
        const auto kept = keptFrame();
        EXPECT_EQ(kept, freshFrame()) << step.step;
        EXPECT_EQ(std::count(kept.begin(), kept.end(), rgb(250, 0, 250)), 0) << step.step;
    }
    EXPECT_GT(countPixels(areaColour), 0) << "the small map leaves part of the area empty";
}

} // namespace
