#include "KvmapTestSupport.h"

#include <QImage>

using namespace kvmaptest;

namespace {

constexpr int kHeaderSize = 12;

std::uint32_t wordAt(const Bytes& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Started as the editor's toolbar starts it: no arguments, in the data tree. Every map in
// Maps/ gets a grid equal to the walk codes the editor derives; a file that is no map is
// reported and skipped; the maps themselves are left as they were.
TEST(WalkgridToolTest, WritesTheEditorsWalkCodesBesideEveryMapAndSkipsWhatIsNoMap) {
    EditorOnTree& editor = EditorOnTree::instance();
    const fs::path maps = fs::path(editor.tree()) / "Maps";
    fs::remove_all(maps);
    fs::create_directories(maps);
    const std::string town = (maps / "town.map").string();
    const std::string field = (maps / "field").string();
    editor.paintGround(30, 26);
    editor.save(field);
    editor.paintTown(36, 28);
    editor.save(town);
    writeFile((maps / "notes.txt").string(), Bytes{'n', 'o', ' ', 'm', 'a', 'p'});
    const Bytes townBefore = readFile(town);

    const ToolRun run = runTool("walkgrid", {}, editor.tree());
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("notes.txt: skipped"), std::string::npos) << run.out;
    EXPECT_EQ(readFile(town), townBefore);

    struct Expectation {
        std::string map;
        bool someBlocked;
    };
    for (const Expectation& e : {Expectation{town, true}, Expectation{field, false}}) {
        SCOPED_TRACE(e.map);
        ASSERT_TRUE(editor.load(e.map));
        NYM_IsoMap* map = editor.editor()->getMap();
        const int width = map->getCellCols();
        const int height = map->getCellRows();
        Bytes expected;
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col)
                expected.push_back(map->walkCode(col, row) == MapEditor::blockedWalkCode ? 0 : 1);
        const long blocked = std::count(expected.begin(), expected.end(), 0);
        EXPECT_EQ(blocked > 0, e.someBlocked);

        const Bytes grid = readFile(e.map + ".walk");
        ASSERT_EQ(grid.size(), kHeaderSize + expected.size());
        EXPECT_EQ(std::string(grid.begin(), grid.begin() + 4), "KVWG");
        EXPECT_EQ(wordAt(grid, 4), static_cast<std::uint32_t>(width));
        EXPECT_EQ(wordAt(grid, 8), static_cast<std::uint32_t>(height));
        EXPECT_EQ(Bytes(grid.begin() + kHeaderSize, grid.end()), expected);

        const std::string summary =
            e.map + ": " + std::to_string(width) + " x " + std::to_string(height) + " = " +
            std::to_string(width * height) + " cells, " + std::to_string(blocked) + " blocked";
        EXPECT_NE(run.out.find(summary), std::string::npos) << run.out;
        const QImage picture(QString::fromStdString(e.map + ".walk.png"));
        EXPECT_EQ(picture.width(), width * 4);
        EXPECT_EQ(picture.height(), height * 4);
    }

    // A second run, on the tree named from elsewhere, takes none of what the first one
    // wrote for a map.
    const ToolRun again =
        runTool("walkgrid", {"--data", QString::fromStdString(editor.tree())}, KV_BINARY_DIR);
    EXPECT_EQ(again.exitCode, 1) << again.out << again.err;
    EXPECT_EQ(again.out.find(".walk"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find(town + ": "), std::string::npos) << again.out;
}

} // namespace
