/*
 * Checks the sample maps that SampleMaps writes. The village must have the right size, tile sets,
 * treasure kinds and sources, plus two links into the meadow, and the meadow's links back to the
 * village must name exactly the village's links. Each sample map must also draw the same pixels
 * after a save and reload. Before each test the fixture moves into a data tree of its own that
 * holds the tile sets the samples paint with, and rebuilds the editor resources there.
 */
#include "tests/editor/MapFileTestSupport.h"

#include "editor/SampleMaps.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/kit/KitSurface.h"
#include "engine/world/MapLabel.h"
#include "tests/support/TestDataTree.h"

#include <set>

namespace editortest {
namespace {

// The tile sets the sample maps paint with.
const std::vector<int>& sampleTileSets() {
    // These are the sets passed to makeDataTree. A set the samples paint with that is missing from
    // this list would also be missing from the tree.
    static const std::vector<int> sets = {0,  1,  4,  5,  6,  18, 19, 20, 22, 23,
                                          24, 29, 30, 31, 52, 70, 73, 74, 180};
    return sets;
}

// A tree of its own with those sets, made once per build tree like the shared one.
const std::string& sampleTree() {
    // The lambda runs only on the first call in a process and makes the tree under a fixed folder
    // in KV_BINARY_DIR. Later calls return the same path.
    static const std::string tree = [] {
        const fs::path root = fs::path(KV_BINARY_DIR) / "sample-map-tree-1";
        testsupport::makeDataTree(root.string(), sampleTileSets(), 21);
        return root.string();
    }();
    return tree;
}

class SampleMapTest : public MapFileFixture {
protected:
    void SetUp() override {
        sampleTree();
        MapFileFixture::SetUp();
        // The sample maps need more tile sets than the shared tree holds.
        fs::current_path(sampleTree());
        testing::internal::CaptureStdout();
        // The base fixture loaded its resources from the shared tree. They are destroyed and
        // rebuilt after the directory change so that colours, shape tables and fonts come from the
        // sample tree.
        resources.reset();
        resources = std::make_unique<EditorResources>();
        resources->loadColours();
        resources->initializeShapeTables();
        resources->loadFonts();
        testing::internal::GetCapturedStdout();
        // The editor and palette pointers belonged to the destroyed resources, so they must be
        // fetched again.
        editor = resources->mapScreen();
        palette = resources->paletteScreen();
        resources->showScreen(editor, 0);
    }

    // How many tiles of the layer hold a shape of each tile set.
    std::map<int, int> tileSetCounts(int layer) const {
        // Tile set 0 marks an empty layer cell and is not counted. Only filled tiles appear in the
        // map, keyed by set number.
        std::map<int, int> counts;
        const int entries = editor->getMapWidth() * editor->getMapHeight();
        for (int k = 0; k < entries; ++k)
            if (const int set = editor->cellTilesAt(k)->tileSet[layer]; set != 0)
                ++counts[set];
        return counts;
    }
};

TEST_F(SampleMapTest, TheVillageAndTheMeadowLinkToEachOther) {
    std::string error;
    testing::internal::CaptureStdout();
    const bool saved = SampleMaps::saveAll(*editor, *palette, folder.string(), error);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(saved) << error;

    ASSERT_EQ(load(file(SampleMaps::villageFile)), 1) << editor->lastFileError();
    EXPECT_EQ(editor->getMapWidth(), 100);
    EXPECT_EQ(editor->getMapHeight(), 100);
    const std::map<int, int> ground = tileSetCounts(0);
    const std::map<int, int> upper = tileSetCounts(2);
    for (int set : {1, 4, 6, 52})
        EXPECT_GT(ground.count(set) ? ground.at(set) : 0, 0) << "ground set " << set;
    for (int set : {19, 24, 29, 30, 31, 22, 73})
        EXPECT_GT(upper.count(set) ? upper.at(set) : 0, 0) << "upper set " << set;
    // at() would throw for a missing set, but the loop above has already expected every one of
    // these sets to be present.
    EXPECT_GT(upper.at(19), 200) << "woods around the village";
    EXPECT_GT(upper.at(29) + upper.at(30) + upper.at(31), 30) << "houses";

    std::set<int> markers;
    // Only the first 50 × 50 marker entries are scanned. Positive markers all collapse to 1, so
    // the set records kinds of treasure rather than numbers.
    for (int k = 0; k < 50 * 50; ++k)
        if (const int m = editor->treasureMarkerAt(k); m != 0)
            markers.insert(m > 0 ? 1 : m);
    EXPECT_EQ(markers, (std::set<int>{-2, -1, 1})) << "random, unique and quest treasure";
    EXPECT_GE(editor->getMonsterSources().getCount(), 3);
    EXPECT_GE(editor->getNpcSources().getCount(), 3);
    std::set<std::string> villageLinks;
    // Every village link must lead to the meadow and have a label on its tile. Their names are
    // collected to match against the meadow's links.
    for (ListItem* item = editor->getLinks().getHead(); item; item = item->getNext()) {
        auto* link = static_cast<MapLink*>(item);
        EXPECT_STREQ(link->toMap.c_str(), SampleMaps::meadowFile);
        villageLinks.insert(link->linkName.c_str());
        EXPECT_NE(editor->getMap()->findLabel(link->x, link->y), nullptr);
    }
    EXPECT_EQ(villageLinks.size(), 2u);

    ASSERT_EQ(load(file(SampleMaps::meadowFile)), 1) << editor->lastFileError();
    EXPECT_EQ(editor->getMapWidth(), SampleMaps::meadowSize);
    std::set<std::string> targets;
    for (ListItem* item = editor->getLinks().getHead(); item; item = item->getNext()) {
        auto* link = static_cast<MapLink*>(item);
        // The meadow's other links lead on into the rest of the demo world.
        if (std::string(link->toMap.c_str()) == SampleMaps::villageFile)
            targets.insert(link->toLink.c_str());
    }
    // Every village link name must be the target of some meadow link back to the village, and no
    // other target may appear.
    EXPECT_EQ(targets, villageLinks) << "every meadow link leads to a village link";
}

// What the view shows of a sample map is what it shows after saving and loading it again.
TEST_F(SampleMapTest, EachSampleMapLooksTheSameAfterASaveAndReload) {
    std::string error;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(SampleMaps::saveAll(*editor, *palette, folder.string(), error)) << error;
    testing::internal::GetCapturedStdout();
    KitSurface* surface = MGL_GraphicsSystem::instance(0).getRenderDC();
    // Draws the view, then copies every row of the 16-bit render surface into one vector.
    auto shown = [&] {
        editor->getMapView()->draw();
        std::vector<std::uint16_t> pixels;
        for (int y = 0; y < surface->height(); ++y)
            pixels.insert(pixels.end(), surface->row(y), surface->row(y) + surface->width());
        return pixels;
    };
    for (const char* sample : {SampleMaps::villageFile, SampleMaps::meadowFile}) {
        ASSERT_EQ(load(file(sample)), 1) << editor->lastFileError();
        editor->refreshImpassables();
        editor->getMapView()->scrollBy(300, 200);
        shown();
        const std::vector<std::uint16_t> before = shown();
        ASSERT_EQ(save(file("again.map")), 1);
        // Filling the surface with a distinct colour makes sure the picture after reload comes
        // from a fresh draw and not from pixels left over.
        surface->clear(0xF81F);
        ASSERT_EQ(load(file("again.map")), 1);
        // The impassables refresh and the scroll are repeated so the view is in the same state as
        // when the reference was taken.
        editor->refreshImpassables();
        editor->getMapView()->scrollBy(300, 200);
        EXPECT_TRUE(shown() == before) << sample;
    }
}

} // namespace
} // namespace editortest
