#include "tests/editor/MapEditorTestSupport.h"

#include "editor/TileUndoRecord.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_AnimatedShape.h"
#include "engine/shapes/NYM_PicTable.h"

using namespace editortest;

namespace {

class MapEditorEditingTest : public EditorFixture {};

TEST_F(MapEditorEditingTest, StartsWithTheGroundFilled) {
    NYM_IsoMap* map = editor->getMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(editor->getMapWidth(), 100);
    EXPECT_EQ(map->getTileCols(), 50);
    EXPECT_NE(map->groundCell(49, 49), nullptr);
    EXPECT_EQ(editor->cellTilesAt(map->tileIndex(49, 49))->tileSet[0], 1);
    EXPECT_EQ(panes.panes[4], " Width 100 ");
    EXPECT_EQ(panes.panes[5], " Height 100 ");
}

} // namespace
