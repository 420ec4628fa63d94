// The map picture as Export As Image and `kvmap render` draw it: cancelling leaves no file,
// and drawing leaves the editor's view and surfaces as they were.
#include "tests/editor/MapEditorTestSupport.h"

#include "editor/MapLink.h"
#include "editor/MapRasterizer.h"
#include "engine/kit/KitSurface.h"

#include <QImage>

using namespace editortest;

namespace {

class MapRasterizerTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        testing::internal::CaptureStdout();
        editor->createMap(50, 50, 0);
        editor->fillMap();
        editor->addMapLink(new MapLink(4, 6, "Gate", "town", "south"));
        testing::internal::GetCapturedStdout();
        folder = fs::temp_directory_path() / ("kv-raster-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    void TearDown() override {
        fs::remove_all(folder);
        EditorFixture::TearDown();
    }

    fs::path folder;
};

// Cancelled after its first band, in either way of writing, the picture leaves nothing
// behind, not even a file that was there before.
TEST_F(MapRasterizerTest, ACancelledPictureWritesNothing) {
    for (const char* name : {"cut.png", "cut.bmp"}) {
        SCOPED_TRACE(name);
        const std::string path = (folder / name).string();
        {
            std::ofstream old(path);
            old << "the picture before";
        }
        MapRasterizer rasterizer(*resources);
        int bands = 0;
        rasterizer.setProgress([&bands](int, int) { return ++bands < 2; });
        std::string error;
        EXPECT_FALSE(rasterizer.write(MapRasterizer::Options{}, path, error));
        EXPECT_TRUE(rasterizer.wasCancelled());
        EXPECT_EQ(bands, 2);
        std::ifstream in(path);
        std::string kept;
        std::getline(in, kept);
        EXPECT_EQ(kept, "the picture before");
        EXPECT_EQ(fs::directory_iterator(folder)->path().filename().string(), name)
            << "no half-written file is left beside it";
        fs::remove(path);
    }
}

// A picture switches the grid, labels and layers as its options ask, draws into a surface of
// its own and puts everything back: the editor's next frame is the frame it would have drawn.
TEST_F(MapRasterizerTest, APictureLeavesTheEditorsViewAsItWas) {
    NYM_IsoMap* map = editor->getMap();
    map->setLayerDrawn(MapLayers::upper, false);
    map->setHighlight(3, 4);
    const int grid = map->getShowTileGrid();
    const std::size_t labels = map->getLabels().size();
    KitSurface* shown = MGL_GraphicsSystem::instance(0).getRenderDC();
    editor->getMapView()->draw();
    const QImage before = shown->image().copy();

    MapRasterizer::Options options;
    options.grid = grid == 0;
    options.labels = true;
    options.area = QRect(100, 50, 300, 200);
    const QImage picture = MapRasterizer(*resources).render(options);
    EXPECT_EQ(picture.size(), QSize(300, 200));

    EXPECT_EQ(MGL_GraphicsSystem::instance(0).getCurrentDC(), shown);
    EXPECT_EQ(map->getShowTileGrid(), grid);
    EXPECT_EQ(map->getLabels().size(), labels);
    EXPECT_FALSE(map->isLayerDrawn(MapLayers::upper));
    EXPECT_EQ(map->getHighlightCol(), 3);
    EXPECT_EQ(map->getHighlightRow(), 4);
    editor->getMapView()->draw();
    EXPECT_TRUE(shown->image() == before);
}

} // namespace
