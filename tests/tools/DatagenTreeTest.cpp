/*
 * Generates small demo data trees with DataTreeGenerator and reads each kind of file back through
 * the engine's own loaders: config and support files, tile-set and NPC picture tables, the monster
 * table and an NPC picture. The suite fixture generates one tree with seed 7 before its tests run
 * and records success in a shared flag, which each test asserts first. A separate test generates
 * two trees from the same seed and compares them byte for byte.
 */
#include "ToolTestSupport.h"

#include "editor/catalogue/StartupResourceLists.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/base/DataPath.h"
#include "engine/base/NYM_File.h"
#include "engine/base/NYM_String.h"
#include "engine/gfx/GraphicsConfig.h"
#include "engine/gfx/NamedColorTable.h"
#include "engine/gfx/StringTable.h"
#include "engine/kit/KitFont.h"
#include "engine/kit/KitPictureLoader.h"
#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/OpenFileCache.h"
#include "tools/datagen/DataTreeGenerator.h"
#include "tools/datagen/DemoPalette.h"
#include "tools/datagen/MonsterTableWriter.h"
#include "tools/datagen/SupportFilesWriter.h"
#include "tools/datagen/TileSetPlan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;

namespace {

// A small tree: start-up ground, trees, flags, fountains, a fully animated house set, the
// still figures and the impassable markers; two NPC tables and the last one.
const std::vector<int> smallSets = {1, 19, 20, 29, 70, 73, 180};

class DatagenTreeTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests. It uses EXPECT rather than ASSERT, so a failed
    // generation is reported here and each test then stops at its own check of generated.
    static void SetUpTestSuite() {
        ToolTestSupport::ensureGuiApplication();
        dir = ToolTestSupport::freshDir("datagen-tree").string();
        DataTreeGenerator::Options options;
        options.outDir = dir;
        options.seed = 7;
        options.tileSets = smallSets;
        // npcCount 2 asks for tables 0 and 1. lastNpcTable keeps its Options default, and the
        // picture test relies on that to find the lastNpc table too.
        options.npcCount = 2;
        std::string error;
        generated = DataTreeGenerator::generate(options, error);
        EXPECT_TRUE(generated) << error;
    }

    static std::string at(const std::string& relative) {
        return (fs::path(dir) / relative).string();
    }

    // Shared by every test of the suite; being inline static, they need no definition outside the
    // class.
    static inline std::string dir;
    static inline bool generated = false;
};

// A tile set and the fewest shapes its generated table must hold.
struct TableExpectation {
    int tileSet;
    int minCount;
};

// Every shape of a generated table is a map shape around an 8-bit picture with the demo
// palette and transparent index 0.
void expectMapShapes(const std::string& path, int minCount) {
    // Each call uses its own cache, so every table is opened fresh.
    OpenFileCache cache;
    NYM_PicTable table(&cache, path.c_str());
    ASSERT_TRUE(table.hasIndex()) << path;
    ASSERT_GE(table.getCount(), minCount) << path;
    const auto palette = DemoPalette::bgra();
    for (int i = 0; i < table.getCount(); ++i) {
        // Every shape must be a map shape that wraps an MGL_Shape whose bitmap has pixels and a
        // palette.
        auto* map = dynamic_cast<NYM_MapShape*>(table.getShape(i));
        ASSERT_NE(map, nullptr) << path << " shape " << i;
        auto* image = dynamic_cast<MGL_Shape*>(map->getInner());
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->bitmap(), nullptr);
        EXPECT_TRUE(image->bitmap()->hasPixels());
        ASSERT_NE(image->bitmap()->palette, nullptr);
        // The comparison covers only the first 1020 values of the BGRA demo palette, four per
        // entry.
        EXPECT_TRUE(std::equal(palette.begin(), palette.begin() + 1020, image->bitmap()->palette));
        EXPECT_EQ(image->transparentValue(), 0);
        EXPECT_EQ(image->isOpaque(), 0);
    }
}

} // namespace

TEST_F(DatagenTreeTest, SupportFilesReadBack) {
    ASSERT_TRUE(generated);
    GraphicsConfig config;
    // The config must name both support files with the writer's names, and the tree must hold each
    // at the path its name gives once made native.
    ASSERT_TRUE(config.read(at("support/korrin.cfg")));
    ASSERT_TRUE(config.namedColors.has_value());
    ASSERT_TRUE(config.stringTable.has_value());
    EXPECT_EQ(*config.namedColors, SupportFilesWriter::namedColoursName);
    EXPECT_EQ(*config.stringTable, SupportFilesWriter::stringTableName);
    EXPECT_EQ(config.useWindow, 1);
    EXPECT_TRUE(fs::exists(at(DataPath::toNative(*config.stringTable))));
    EXPECT_TRUE(fs::exists(at(DataPath::toNative(*config.namedColors))));

    NamedColorTable colours;
    ASSERT_TRUE(colours.load(at("support/rgb.txt")));
    // Only colours the start-up list gives by name are looked up; the other entries are skipped.
    for (const auto& entry : StartupResourceLists::colours()) {
        int r = 0, g = 0, b = 0;
        if (entry.byName()) {
            EXPECT_TRUE(colours.lookup(entry.name, r, g, b)) << entry.name;
        }
    }
    // Every start-up font must load from support and measure a positive width for a sample word.
    for (const std::string& font : StartupResourceLists::fontNames()) {
        const auto loaded = KitFont::load(at("support/" + font));
        ASSERT_NE(loaded, nullptr) << font;
        EXPECT_GT(loaded->textWidth("Korrin"), 0) << font;
    }

    StringTable strings;
    ASSERT_TRUE(strings.load(at("support/strings.txt")));
    // Both subtables hold exactly the writer's counts, and each trap name reads back as
    // trapName(e) gives it.
    EXPECT_EQ(strings.subtableSize(SupportFilesWriter::trapNamesSubtable),
              SupportFilesWriter::trapNameCount);
    EXPECT_EQ(strings.subtableSize(SupportFilesWriter::familyNamesSubtable),
              SupportFilesWriter::familyNameCount);
    for (int e = 0; e < SupportFilesWriter::trapNameCount; ++e)
        ASSERT_EQ(strings.getString(SupportFilesWriter::trapNamesSubtable, e),
                  SupportFilesWriter::trapName(e));
    // The last entry each dialog lists has a real text.
    EXPECT_EQ(strings.getString(SupportFilesWriter::familyNamesSubtable, 21), "Wyndham");
    EXPECT_NE(strings.getString(SupportFilesWriter::trapNamesSubtable, 320),
              StringTable::kDefaultText);
    // One past that last family entry, the table answers with kDefaultText rather than failing.
    EXPECT_EQ(strings.getString(SupportFilesWriter::familyNamesSubtable, 22),
              StringTable::kDefaultText);
}

TEST_F(DatagenTreeTest, PictureTablesReadBackWithAnimationBlocksAndWalkCodes) {
    ASSERT_TRUE(generated);
    int key = 0, offset = 0;
    // houseKey fills key and offset for set 29, and the house table must hold at least key +
    // offset + 210 shapes.
    ASSERT_TRUE(TileSetPlan::houseKey(29, key, offset));
    const TableExpectation tables[] = {{1, 16},   {19, 16}, {20, 1}, {29, key + offset + 210},
                                       {70, 150}, {73, 91}, {180, 2}};
    for (const auto& t : tables)
        expectMapShapes(DataTreeGenerator::tileSetFile(dir, t.tileSet), t.minCount);
    // Tables 0 and 1 come from npcCount 2, and the lastNpc table is made besides; each must hold
    // at least 32 shapes.
    for (int npc : {0, 1, DataTreeGenerator::lastNpc})
        expectMapShapes(DataTreeGenerator::npcTableFile(dir, npc), 32);
    // Only what the options ask for is made: there is no NPC table 2, and no tile set 2 because
    // smallSets lacks it.
    EXPECT_FALSE(fs::exists(DataTreeGenerator::npcTableFile(dir, 2)));
    EXPECT_FALSE(fs::exists(DataTreeGenerator::tileSetFile(dir, 2))) << "not asked for";

    OpenFileCache cache;
    NYM_PicTable ground(&cache, DataTreeGenerator::tileSetFile(dir, 1).c_str());
    // Shape 12 of the ground set is the fill shape the kvmap tests paint with, and it must block
    // nothing: centre code 0 and every edge code 0.
    auto* startGround = dynamic_cast<NYM_MapShape*>(ground.getShape(12));
    ASSERT_NE(startGround, nullptr);
    EXPECT_EQ(startGround->getCentreCode(), 0);
    // The 12 edge codes are read as 4 by 3, so e = 7 reads getEdgeCode(2, 1).
    for (int e = 0; e < 12; ++e)
        EXPECT_EQ(startGround->getEdgeCode(e / 3, e % 3), 0) << "open ground blocks nothing";

    NYM_PicTable trees(&cache, DataTreeGenerator::tileSetFile(dir, 19).c_str());
    // The first tree shape blocks its centre.
    auto* tree = dynamic_cast<NYM_MapShape*>(trees.getShape(0));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getCentreCode(), NYM_MapShape::kImpassable) << "the trunk";

    NYM_PicTable markers(&cache, DataTreeGenerator::tileSetFile(dir, 180).c_str());
    // Marker shape 1 is 48 by 24 pixels.
    auto* marker = dynamic_cast<NYM_MapShape*>(markers.getShape(1));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->width(), 48);
    EXPECT_EQ(marker->height(), 24);
}

TEST_F(DatagenTreeTest, MonsterTableNpcPictureAndMapsReadBack) {
    ASSERT_TRUE(generated);
    // The FILE is closed through fclose on every exit, including early ASSERT returns; if fopen
    // fails the pointer is null, which the next check catches.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(at("table/mon95.dat").c_str(), "rb"), &std::fclose);
    ASSERT_TRUE(file);
    std::int32_t n = 0;
    ASSERT_TRUE(NYM_File::freadInt(file.get(), n));
    // The leading count is one more than the number of rows, so n - 1 rows follow, one per monster
    // and set.
    ASSERT_EQ(n - 1, MonsterTableWriter::monsterCount * MonsterTableWriter::setsPerMonster);
    // Each row is read in a fixed order: id, two numbers, a string, a number, a string, a number,
    // a string, two numbers. Any short read fails the test.
    for (int row = 0; row < n - 1; ++row) {
        NYM_String id, c1, c2, c3;
        std::int32_t numbers[6];
        ASSERT_TRUE(id.read(file.get()));
        ASSERT_TRUE(NYM_File::freadInt(file.get(), numbers[0]));
        ASSERT_TRUE(NYM_File::freadInt(file.get(), numbers[1]));
        ASSERT_TRUE(c1.read(file.get()));
        ASSERT_TRUE(NYM_File::freadInt(file.get(), numbers[2]));
        ASSERT_TRUE(c2.read(file.get()));
        ASSERT_TRUE(NYM_File::freadInt(file.get(), numbers[3]));
        ASSERT_TRUE(c3.read(file.get()));
        ASSERT_TRUE(NYM_File::freadInt(file.get(), numbers[4]));
        ASSERT_TRUE(NYM_File::freadInt(file.get(), numbers[5]));
        EXPECT_LE(id.length(), 3);
        EXPECT_LE(c1.length(), 39);
        EXPECT_GT(numbers[2], 0) << "every set has monsters of its first class";
        // Rows run monster by monster, setsPerMonster rows each, so row / setsPerMonster gives the
        // monster; if setsPerMonster were 3, rows 0 to 2 would all name monster 0.
        EXPECT_EQ(std::string(id.c_str()),
                  MonsterTableWriter::monsterId(row / MonsterTableWriter::setsPerMonster));
    }
    EXPECT_EQ(std::fgetc(file.get()), EOF) << "nothing after the last row";

    // The NPC picture's PCX palette must equal the demo palette, with entry i taking rgb[3i],
    // rgb[3i + 1] and rgb[3i + 2].
    const auto picture = KitPictureLoader::loadPCX(at("Pshapes/Misc/npc03.pcx"));
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->palette.has_value());
    const auto& rgb = DemoPalette::rgb();
    for (int i = 0; i < 256; ++i) {
        const auto& entry = (*picture->palette)[i];
        ASSERT_EQ(entry.red, rgb[i * 3]) << i;
        ASSERT_EQ(entry.green, rgb[i * 3 + 1]) << i;
        ASSERT_EQ(entry.blue, rgb[i * 3 + 2]) << i;
    }
    // The generator creates Maps but leaves it empty.
    EXPECT_TRUE(fs::is_directory(at("Maps")));
    EXPECT_TRUE(fs::is_empty(at("Maps")));
}

TEST(DatagenDeterminismTest, SameSeedGivesIdenticalFiles) {
    ToolTestSupport::ensureGuiApplication();
    std::vector<fs::path> dirs;
    // Two trees from seed 11 with identical options, each in its own fresh folder.
    for (const char* name : {"datagen-same-a", "datagen-same-b"}) {
        dirs.push_back(ToolTestSupport::freshDir(name));
        DataTreeGenerator::Options options;
        options.outDir = dirs.back().string();
        options.seed = 11;
        options.tileSets = {1, 17, 180};
        options.npcCount = 1;
        options.lastNpcTable = false;
        std::string error;
        ASSERT_TRUE(DataTreeGenerator::generate(options, error)) << error;
    }
    // Reads a whole file as a byte string.
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    int compared = 0;
    // Walks the first tree: each regular file must exist at the same relative path in the second
    // tree and match it byte for byte.
    for (const auto& item : fs::recursive_directory_iterator(dirs[0])) {
        if (!item.is_regular_file())
            continue;
        const fs::path other = dirs[1] / fs::relative(item.path(), dirs[0]);
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(bytes(item.path()), bytes(other)) << item.path();
        ++compared;
    }
    // More than 20 files must have been compared, so a nearly empty tree cannot pass.
    EXPECT_GT(compared, 20);
}
