// Seeded random edit sequences through the editor core: whatever state the editor reaches
// saves and loads back unchanged, and the view shows after a reload what it showed before.
#include "tests/editor/MapFileTestSupport.h"

#include "editor/MapDocumentSubscription.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/kit/KitSurface.h"
#include "engine/pack/CompressedFile.h"
#include "engine/world/NYM_BaseSprite.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <random>
#include <sstream>

using namespace editortest;

namespace {

constexpr int kGroundSets[] = {1, 6};
// Tile sets and shapes the loader shows exactly as they were placed (no animation).
constexpr int kUpperSets[] = {20};
constexpr int kAnimatedUpperSets[] = {29, 70, 73};
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

// The lines only one of two states holds, at most a few of each.
std::string differences(const std::string& expected, const std::string& actual) {
    auto lines = [](const std::string& text) {
        std::vector<std::string> all;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<std::string> a = lines(expected);
    const std::vector<std::string> b = lines(actual);
    std::vector<std::string> lost, gained;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(lost));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(gained));
    std::string text;
    for (std::size_t i = 0; i < std::min<std::size_t>(lost.size(), 8); ++i)
        text += "  before only: " + lost[i] + "\n";
    for (std::size_t i = 0; i < std::min<std::size_t>(gained.size(), 8); ++i)
        text += "  after only:  " + gained[i] + "\n";
    return text;
}

// How many pixels differ and where, for the failure message.
std::string describePixelDifference(const std::vector<std::uint16_t>& a,
                                    const std::vector<std::uint16_t>& b) {
    if (a.size() != b.size())
        return ": the pictures differ in size";
    int count = 0, left = kViewWidth, top = kViewHeight, right = -1, bottom = -1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        const int x = static_cast<int>(i % kViewWidth), y = static_cast<int>(i / kViewWidth);
        ++count;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return ": " + std::to_string(count) + " pixels differ within (" + std::to_string(left) + "," +
           std::to_string(top) + ")-(" + std::to_string(right) + "," + std::to_string(bottom) + ")";
}

class MapEditorRoundTripTest : public MapFileFixture {
protected:
    int shapeCount(int tileSet) {
        NYM_PicTable* table = resources->shapeTables()->getTable(tileSet);
        return table != nullptr ? table->getCount() : 0;
    }

    // A map pixel point inside tile (col, row).
    void pointOf(int col, int row, int& x, int& y) const {
        editor->getMap()->tileToScreen(col, row, x, y);
        x += MapEditor::tileWidth / 2 + 1;
        y += MapEditor::tileHeight / 2 + 1;
    }

    // What a save must keep, written out so that a difference shows where it is.
    std::string state() {
        std::ostringstream out;
        NYM_IsoMap* map = editor->getMap();
        const int cols = editor->getMapWidth();
        out << cols << "x" << editor->getMapHeight() << "\n";
        for (int row = 0; row < map->getTileRows(); ++row)
            for (int col = 0; col < map->getTileCols(); ++col) {
                const int k = map->tileIndex(col, row);
                const CellTiles* entry = editor->cellTilesAt(k);
                out << "tile " << col << "," << row << ":";
                if (map->groundCell(col, row) != nullptr)
                    out << " g" << entry->tileSet[0] << "/" << entry->shape[0];
                if (map->upperCell(col, row) != nullptr)
                    out << " u" << entry->tileSet[2] << "/" << entry->shape[2];
                if (const int marker = editor->treasureMarkerAt(k))
                    out << " t" << marker;
                out << "\n";
            }
        for (int row = 0; row < editor->getMapHeight(); ++row)
            for (int col = 0; col < cols; ++col) {
                const CellTiles* entry = editor->cellTilesAt(map->cellIndex(col, row));
                const bool blocked = map->walkCode(col, row) == MapEditor::blockedWalkCode;
                if (!blocked && map->objectCell(col, row) == nullptr)
                    continue;
                out << "cell " << col << "," << row << ":" << (blocked ? " blocked" : "");
                if (map->objectCell(col, row) != nullptr)
                    out << " o" << entry->tileSet[1] << "/" << entry->shape[1];
                out << "\n";
            }
        std::vector<std::string> objects;
        for (ListItem* item = editor->getLinks().getHead(); item; item = item->getNext())
            objects.push_back("link " + linkBytes(*static_cast<MapLink*>(item)));
        for (ListItem* item = editor->getMonsterSources().getHead(); item; item = item->getNext()) {
            auto* m = static_cast<MonsterSource*>(item);
            objects.push_back("monster " + std::to_string(m->x) + "," + std::to_string(m->y) + " " +
                              m->monsterId.c_str() + " " + std::to_string(m->setNumber));
        }
        for (PtrListItem* item = editor->getNpcSources().getHeadItem(); item;
             item = item->getNext()) {
            auto* n = static_cast<NpcSource*>(item->getPtr());
            objects.push_back("npc " + std::to_string(n->x) + "," + std::to_string(n->y) + " " +
                              n->name.c_str() + " " + std::to_string(n->roleCode) + " " +
                              std::to_string(n->animNumber));
        }
        // A load turns the lists round; their order is the file's business.
        std::sort(objects.begin(), objects.end());
        for (const std::string& object : objects)
            out << object << "\n";
        return out.str();
    }

    static std::string linkBytes(const MapLink& link) {
        CompressedFile file(link.serializedSize());
        link.serializeC(file, 1000);
        const auto* bytes = static_cast<const std::uint8_t*>(file.getBuffer());
        return std::string(bytes, bytes + file.getPosition());
    }

    // The view's pixels as the frame shows them: drawn over whatever the last frame left.
    std::vector<std::uint16_t> viewPixels() {
        editor->getMapView()->draw();
        const KitSurface* dc = MGL_GraphicsSystem::instance(0).getRenderDC();
        std::vector<std::uint16_t> pixels;
        for (int y = 0; y < std::min(kViewHeight, dc->height()); ++y)
            pixels.insert(pixels.end(), dc->row(y), dc->row(y) + std::min(kViewWidth, dc->width()));
        return pixels;
    }

    static int pickBelow(std::mt19937& random, int n) {
        return static_cast<int>(random() % std::max(1, n));
    }

    // A random tile of the map and a map point inside it.
    struct RandomTile {
        int col, row, x, y;
    };
    RandomTile randomTile(std::mt19937& random) {
        NYM_IsoMap* map = editor->getMap();
        RandomTile tile{pickBelow(random, map->getTileCols()),
                        pickBelow(random, map->getTileRows()), 0, 0};
        pointOf(tile.col, tile.row, tile.x, tile.y);
        return tile;
    }

    // One random edit of the kinds a designer makes. `stillOnly` keeps to tiles a reload
    // shows as they were placed, and to one object per tile so their labels do not stack.
    void randomEdit(std::mt19937& random, bool stillOnly) {
        auto pick = [&random](int n) { return pickBelow(random, n); };
        NYM_IsoMap* map = editor->getMap();
        const RandomTile at = randomTile(random);
        const int col = at.col, row = at.row, x = at.x, y = at.y;
        auto chooseAny = [&](bool ground) {
            int tileSet = ground ? kGroundSets[pick(2)] : kUpperSets[0];
            if (!ground && !stillOnly && pick(2) == 0)
                tileSet = kAnimatedUpperSets[pick(3)];
            choose(tileSet, pick(std::min(shapeCount(tileSet), 40)));
        };
        const bool free = editor->getMapLink(col, row) == nullptr &&
                          editor->findMonsterSource(col, row) == nullptr &&
                          editor->findNpcSource(col, row) == nullptr &&
                          editor->treasureMarkerAt(map->tileIndex(col, row)) == 0;
        testing::internal::CaptureStdout();
        switch (pick(16)) {
        case 0:
        case 1:
        case 2:
            chooseAny(pick(2) == 0);
            editor->placeTile(x, y, MapEditor::placeWithUndo);
            break;
        case 3: {
            chooseAny(pick(2) == 0);
            editor->beginStroke();
            for (int step = 0; step < 4; ++step)
                editor->placeTile(x + step * MapEditor::tileWidth / 2, y + step * 5,
                                  MapEditor::placeWithUndo);
            editor->endStroke();
            break;
        }
        case 4:
            chooseAny(pick(2) == 0);
            editor->placeTile(x, y, MapEditor::removeWithUndo);
            break;
        case 5:
            if (pick(4) == 0) {
                chooseAny(true);
                editor->fillMap();
                editor->refreshImpassables();
            }
            break;
        case 6:
        case 7:
            editor->undo();
            break;
        case 8:
            editor->redo();
            break;
        case 9:
            if (free || !stillOnly)
                editor->addMapLink(new MapLink(col, row, "Gate", "town", "south"));
            break;
        case 10:
            if (free || !stillOnly)
                editor->setMonsterSource(col, row, pick(2) ? "wlf" : "orc", 1 + pick(31));
            break;
        case 11:
            if (free || !stillOnly)
                editor->addNpcSource(col, row, "Mira", pick(3), 0);
            break;
        case 12:
            if (free || !stillOnly) {
                if (pick(3) == 0)
                    editor->setQuestTreasure(col, row, MapEditor::questTreasure);
                else
                    editor->setTreasure(col, row,
                                        pick(2) ? MapEditor::randomTreasure : 1 + pick(50));
            }
            break;
        case 13:
            editor->deleteMapLink(col, row);
            editor->deleteMonsterSource(col, row);
            break;
        case 14:
            editor->deleteNpcSource(col, row);
            editor->setTreasure(col, row, 0);
            break;
        case 15:
            if (pick(20) == 0) {
                editor->createMap(50 + 2 * pick(10), 50 + 2 * pick(10), 0);
                chooseAny(true);
                editor->fillMap();
            }
            break;
        }
        testing::internal::GetCapturedStdout();
    }

    // The file bytes a save of the present state writes.
    Bytes savedFile() {
        const std::string path = file("history.map");
        EXPECT_EQ(save(path), 1) << editor->lastFileError();
        return payloadOf(path);
    }

    // One random user action, each the way the shell makes it: strokes from press to
    // release, fills as steps, object edits inside one dialog's begin and end.
    void randomAction(std::mt19937& random) {
        auto pick = [&random](int n) { return pickBelow(random, n); };
        const RandomTile at = randomTile(random);
        const int col = at.col, row = at.row, x = at.x, y = at.y;
        const int tileSet = pick(2) == 0 ? kGroundSets[pick(2)] : kUpperSets[0];
        testing::internal::CaptureStdout();
        switch (pick(9)) {
        case 0:
        case 1:
            choose(tileSet, pick(std::min(shapeCount(tileSet), 40)));
            editor->beginStroke();
            for (int step = 0; step < 1 + pick(4); ++step)
                editor->placeTile(x + step * MapEditor::tileWidth / 2, y + step * 5,
                                  MapEditor::placeWithUndo);
            editor->endStroke();
            break;
        case 2:
            editor->beginStroke("Erase");
            editor->placeTile(x, y, MapEditor::removeWithUndo);
            editor->endStroke();
            break;
        case 3:
            choose(tileSet, pick(std::min(shapeCount(tileSet), 40)));
            editor->fillBox(x, y, x + pick(300), y + pick(200));
            break;
        case 4:
            choose(kGroundSets[pick(2)], pick(12));
            if (pick(3) == 0)
                editor->fillMapAsStep();
            else
                editor->floodFill(x, y);
            break;
        case 5:
        case 6:
            editor->beginObjectEdit();
            if (pick(2) == 0)
                editor->setMonsterSource(col, row, "orc", 1 + pick(31));
            else
                editor->addNpcSource(col, row, "Mira", pick(3), 0);
            editor->endObjectEdit();
            break;
        case 7:
            editor->undo();
            break;
        case 8:
            editor->redo();
            break;
        }
        testing::internal::GetCapturedStdout();
    }

    // A new 40 x 44 map covered with one ground tile, as a random walk starts.
    void startOnAFilledMap() {
        testing::internal::CaptureStdout();
        editor->createMap(40, 44, 0);
        choose(kGroundSets[0], 12);
        editor->fillMap();
        testing::internal::GetCapturedStdout();
    }

    void undoAll() {
        testing::internal::CaptureStdout();
        while (resources->document().history().nextUndo() != nullptr)
            editor->undo();
        testing::internal::GetCapturedStdout();
    }

    void redoAll() {
        testing::internal::CaptureStdout();
        while (resources->document().history().nextRedo() != nullptr)
            editor->redo();
        testing::internal::GetCapturedStdout();
    }
};

// Any state the editor reaches saves and loads back: the tiles of every layer, the blocked
// cells, the markers and every object with its fields.
TEST_F(MapEditorRoundTripTest, EveryReachableStateSavesAndLoadsBackUnchanged) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        editor->createMap(60, 56, 0);
        for (int edit = 1; edit <= 1200; ++edit) {
            randomEdit(random, false);
            if (edit % 100 != 0)
                continue;
            // The shell refreshes the walk codes before it saves and after it opens.
            editor->refreshImpassables();
            const std::string before = state();
            const std::string path = file("model.map");
            ASSERT_EQ(save(path), 1) << editor->lastFileError();
            ASSERT_EQ(load(path), 1) << editor->lastFileError();
            editor->refreshImpassables();
            const std::string after = state();
            ASSERT_TRUE(after == before) << "after edit " << edit << "\n"
                                         << differences(before, after);
        }
    }
}

// After any sequence of actions, undoing every step gives back the first file byte for byte,
// and redoing every step the last.
TEST_F(MapEditorRoundTripTest, UndoingEverythingGivesTheFirstFileAndRedoingItTheLast) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        startOnAFilledMap();
        const Bytes first = savedFile();
        const std::string firstState = state();
        for (int action = 1; action <= 150; ++action)
            randomAction(random);
        redoAll();
        const Bytes last = savedFile();
        const std::string lastState = state();
        undoAll();
        EXPECT_TRUE(savedFile() == first) << "undo all\n" << differences(firstState, state());
        redoAll();
        EXPECT_TRUE(savedFile() == last) << "redo all\n" << differences(lastState, state());
    }
}

// A jump in the history to any step (the History dock's click) gives that step's file byte
// for byte, however far it goes and in which direction, and listeners hear of it once.
TEST_F(MapEditorRoundTripTest, AJumpToAnyStepGivesThatStepsFile) {
    for (unsigned seed = 11; seed <= 13; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        startOnAFilledMap();
        for (int action = 1; action <= 60; ++action)
            randomAction(random);
        const CommandHistory& history = resources->document().history();
        // The file of every depth, from the first state up to the last step.
        const std::size_t present = history.undoCount();
        undoAll();
        std::vector<Bytes> files{savedFile()};
        while (history.nextRedo() != nullptr) {
            testing::internal::CaptureStdout();
            editor->redo();
            testing::internal::GetCapturedStdout();
            files.push_back(savedFile());
        }
        const int depths = static_cast<int>(files.size());
        int historyEvents = 0;
        MapDocumentSubscription events(resources->document());
        events.onHistoryChanged = [&historyEvents] { ++historyEvents; };
        testing::internal::CaptureStdout();
        editor->moveInHistory(static_cast<int>(present) - (depths - 1));
        testing::internal::GetCapturedStdout();
        for (int jump = 0; jump < 25; ++jump) {
            const int from = static_cast<int>(history.undoCount());
            const int to = pickBelow(random, depths);
            historyEvents = 0;
            testing::internal::CaptureStdout();
            const int moved = editor->moveInHistory(to - from);
            testing::internal::GetCapturedStdout();
            ASSERT_EQ(moved, std::abs(to - from));
            ASSERT_EQ(history.undoCount(), static_cast<std::size_t>(to));
            EXPECT_EQ(historyEvents, from == to ? 0 : 1) << "from " << from << " to " << to;
            ASSERT_TRUE(savedFile() == files[static_cast<std::size_t>(to)])
                << "from step " << from << " to step " << to;
        }
        const int stepsLeft = depths - 1 - static_cast<int>(history.undoCount());
        testing::internal::CaptureStdout();
        EXPECT_EQ(editor->moveInHistory(depths + 5), stepsLeft)
            << "a jump past the end stops there";
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(savedFile() == files.back());
    }
}

// What the view shows is what a fresh load of the saved file shows, pixel for pixel, also
// when every frame is drawn over the last one.
TEST_F(MapEditorRoundTripTest, TheViewShowsAfterAReloadWhatItShowedBefore) {
    auto compareAfterReload = [this](const std::string& what) {
        editor->refreshImpassables();
        // A load does not make NPC figures: they are left out of both pictures.
        while (!editor->getMap()->getSprites().empty())
            delete editor->getMap()->getSprites().front();
        NYM_MapView* view = editor->getMapView();
        const int scrollX = view->getScrollX();
        const int scrollY = view->getScrollY();
        const std::vector<std::uint16_t> shown = viewPixels();
        const std::string path = file("shown.map");
        ASSERT_EQ(save(path), 1);
        // The fresh picture starts from a surface of another colour.
        MGL_GraphicsSystem::instance(0).getRenderDC()->clear(0xF81F);
        ASSERT_EQ(load(path), 1);
        editor->refreshImpassables();
        editor->getMapView()->scrollBy(scrollX, scrollY);
        const std::vector<std::uint16_t> reloaded = viewPixels();
        EXPECT_TRUE(reloaded == shown) << what << describePixelDifference(shown, reloaded);
    };
    std::mt19937 random(7);
    editor->createMap(56, 60, 0);
    for (int edit = 1; edit <= 400; ++edit) {
        randomEdit(random, true);
        viewPixels();
        if (edit % 25 == 0)
            editor->getMapView()->scrollBy(static_cast<int>(random() % 200) - 100,
                                           static_cast<int>(random() % 120) - 60);
        if (edit % 50 == 0)
            compareAfterReload("after edit " + std::to_string(edit));
    }
}

} // namespace
