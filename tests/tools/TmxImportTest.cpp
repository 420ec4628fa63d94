/*
 * Tests for reading Tiled's staggered TMX maps back into a MapFileImage, and for the kvmap tool's
 * import-tmx command. The helpers build a small map as text: tmx supplies the header and two tile
 * sets, groundCsv adds the ground layer, and marks adds the map objects. readTmx parses that text
 * with a TmxReader that knows only sets 1 and 2. The first tests check what comes back: layers,
 * objects, markers, base64 and gzip data, and refusals. A sample data tree is built once by
 * sampleTree. When Tiled is installed, the fixture runs maps through Tiled and compares the
 * payload bytes. The last test checks that a refused import writes no file.
 */
#include "KvmapTestSupport.h"

#include "editor/MapFileImage.h"
#include "editor/MonsterSource.h"
#include "editor/SampleMaps.h"
#include "editor/catalogue/TileCatalogue.h"
#include "tools/kvmap/TmxReader.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <map>
#include <set>

using namespace kvmaptest;

namespace {

// The shape count the reader's callback reports for sets 1 and 2. A tile set in the TMX holds 20
// tiles, so an index of 15 to 19 fits the set's tile count but falls outside the set in the data
// tree.
constexpr int kShapesPerSet = 15;

// Replaces only the first occurrence and returns the text unchanged when `from` is absent. The
// refusal cases depend on this: in the bare map, replacing "\"2\"" hits width before height.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The tile set names in the generated TMX come from the same catalogue the reader matches names
// against.
std::string setName(int tileSet) {
    return TileCatalogue::tileSetName(tileSet);
}

// A 2 x 2 tile map (4 x 4 cells) as the export writes it, with `body` after the tile sets.
std::string tmx(const std::string& body, const std::string& extraSets = "") {
    // Set 1 covers gids 1 to 20 and set 2 covers gids 21 to 40. The cellCols and cellRows
    // properties give 4 x 4 cells for the 2 x 2 tiles. `extraSets` goes after the two sets and
    // before `body`.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="staggered" renderorder="right-down" width="2" height="2" tilewidth="96" tileheight="48" infinite="0" staggeraxis="y" staggerindex="odd">
 <properties><property name="cellCols" type="int" value="4"/><property name="cellRows" type="int" value="4"/></properties>
 <tileset firstgid="1" name=")" +
           setName(1) +
           R"(" tilewidth="96" tileheight="48" tilecount="20" columns="5"><image source="a.png" width="480" height="192"/></tileset>
 <tileset firstgid="21" name=")" +
           setName(2) +
           R"(" tilewidth="96" tileheight="48" tilecount="20" columns="5"><image source="b.png" width="480" height="192"/></tileset>
)" + extraSets +
           body + "</map>\n";
}

// The ground layer: four gids in row order, one for each tile.
std::string groundCsv(const std::string& csv) {
    return R"( <layer id="1" name="ground" width="2" height="2"><data encoding="csv">)" + csv +
           "</data></layer>\n";
}

// The "map objects" group holds links, monster and NPC sources, and treasure markers.
std::string marks(const std::string& objects) {
    return R"( <objectgroup id="4" name="map objects">)" + objects + "</objectgroup>\n";
}

// The callback returns -1 for every set other than 1 and 2, so any other set counts as absent from
// the data tree.
bool readTmx(const std::string& text, MapFileImage& image, std::string& error) {
    TmxReader reader([](int tileSet) { return tileSet == 1 || tileSet == 2 ? kShapesPerSet : -1; });
    return reader.read(QByteArray::fromStdString(text), image, error);
}

// Everything the map file keeps comes back from the layers and object properties; a tile
// of another copy of a set maps back through the set's name; a point without col and row
// stands on the tile under it.
TEST(TmxImportTest, ReadsLayersObjectsAndMarkersBack) {
    // A second tile set with set 1's name at firstgid 41. The upper layer's gid 43 is tile 43 - 41
    // = 2 of it, which maps to set 1, shape 2.
    const std::string copyOfSetOne =
        R"( <tileset firstgid="41" name=")" + setName(1) +
        R"(" tilewidth="96" tileheight="48" tilecount="20" columns="5"><image source="c.png" width="480" height="192"/></tileset>
)";
    // Ground gids 13, 2, 23, 0 become set 1 shape 12, set 1 shape 1, set 2 shape 2 (23 - 21), and
    // an empty tile. The object's gid 5 becomes set 1 shape 4.
    const std::string body =
        groundCsv("13,2,\n23,0") +
        R"( <objectgroup id="2" name="objects"><object id="1" gid="5" x="72" y="60" width="96" height="48"/></objectgroup>
 <layer id="3" name="upper" width="2" height="2"><data encoding="csv">0,43,0,0</data></layer>
)" + marks(R"(
  <object id="2" name="Gate" type="link" x="192" y="48"><properties>
   <property name="toMap" value="castle.map"/><property name="password" value="open"/>
   <property name="extraText2" value="x2"/><property name="className" value="Nonesuch"/>
   <property name="riddleNumber" type="int" value="4"/><property name="wellType" type="int" value="2"/>
  </properties><point/></object>
  <object id="3" name="orc" type="monster source" x="0" y="0"><properties>
   <property name="col" type="int" value="0"/><property name="row" type="int" value="1"/>
   <property name="setNumber" type="int" value="31"/></properties><point/></object>
  <object id="4" name="Mira" class="NPC source" x="0" y="0"><properties>
   <property name="col" type="int" value="1"/><property name="row" type="int" value="0"/>
   <property name="roleCode" type="int" value="3"/><property name="animNumber" type="int" value="9"/>
  </properties><point/></object>
  <object id="5" name="treasure" type="treasure" x="0" y="0"><properties>
   <property name="col" type="int" value="0"/><property name="row" type="int" value="0"/>
   <property name="marker" type="int" value="-2"/></properties><point/></object>
 )");
    MapFileImage image;
    std::string error;
    ASSERT_TRUE(readTmx(tmx(body, copyOfSetOne), image, error)) << error;
    EXPECT_EQ(image.getWidth(), 4);
    EXPECT_EQ(image.getHeight(), 4);
    // An empty layer entry reads back as tile set 255 with shape -1.
    struct Entry {
        int record, layer, tileSet, shape;
    };
    for (const Entry& e :
         {Entry{0, 0, 1, 12}, Entry{1, 0, 1, 1}, Entry{2, 0, 2, 2}, Entry{3, 0, 255, -1},
          Entry{1, 2, 1, 2}, Entry{0, 2, 255, -1}, Entry{9, 1, 1, 4}, Entry{8, 1, 255, -1}}) {
        // Each expectation names its record and layer, so a failure points at the entry.
        SCOPED_TRACE("record " + std::to_string(e.record) + " layer " + std::to_string(e.layer));
        EXPECT_EQ(image.cells[static_cast<std::size_t>(e.record)].tileSet[e.layer], e.tileSet);
        EXPECT_EQ(image.cells[static_cast<std::size_t>(e.record)].shape[e.layer], e.shape);
    }
    // The treasure placed at col 0, row 0 leaves its marker on record 0.
    EXPECT_EQ(image.cells[0].marker, -2);
    ASSERT_EQ(image.links.size(), 1u);
    const MapLink& link = *image.links[0];
    EXPECT_EQ(std::string(link.linkName), "Gate");
    // The link has only pixel coordinates (192, 48), no col or row, and lands on tile (1, 1).
    EXPECT_EQ(std::make_pair(link.x, link.y), std::make_pair(1, 1));
    EXPECT_EQ(std::string(link.toMap), "castle.map");
    EXPECT_EQ(std::string(link.password), "open");
    EXPECT_EQ(std::string(link.extraText2), "x2");
    // An unknown class name is read as "Unrecognized" rather than refused.
    EXPECT_EQ(std::string(link.className), "Unrecognized");
    EXPECT_EQ(link.riddleNumber, 4);
    EXPECT_EQ(link.wellType, 2);
    ASSERT_EQ(image.monsters.size(), 1u);
    EXPECT_EQ(std::string(image.monsters[0]->monsterId), "orc");
    EXPECT_EQ(image.monsters[0]->setNumber, 31);
    // The monster's col and row properties are used as given.
    EXPECT_EQ(std::make_pair(image.monsters[0]->x, image.monsters[0]->y), std::make_pair(0, 1));
    ASSERT_EQ(image.npcs.size(), 1u);
    EXPECT_EQ(std::string(image.npcs[0]->name), "Mira");
    EXPECT_EQ(image.npcs[0]->roleCode, 3);
    EXPECT_EQ(image.npcs[0]->animNumber, 9);

    // Tiled may keep the layer as zlib-compressed base64: the same tiles.
    const QByteArray gids = [] {
        // Each gid goes in as a little-endian 32-bit word, lowest byte first, which is how Tiled
        // lays out base64 layer data.
        QByteArray raw;
        for (std::uint32_t gid : {13u, 2u, 23u, 0u})
            for (int b = 0; b < 4; ++b)
                raw.append(static_cast<char>((gid >> (8 * b)) & 0xFF));
        // qCompress puts a 4-byte length before the zlib stream. mid(4) removes it and leaves the
        // bare zlib stream that Tiled writes.
        return qCompress(raw).mid(4).toBase64();
    }();
    MapFileImage packed;
    ASSERT_TRUE(readTmx(
        tmx(R"( <layer id="1" name="ground" width="2" height="2"><data encoding="base64" compression="zlib">)" +
            gids.toStdString() + "</data></layer>\n"),
        packed, error))
        << error;
    // The packed ground layer must give the same four records as the CSV one.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(packed.cells[static_cast<std::size_t>(k)].tileSet[0],
                  image.cells[static_cast<std::size_t>(k)].tileSet[0]);
        EXPECT_EQ(packed.cells[static_cast<std::size_t>(k)].shape[0],
                  image.cells[static_cast<std::size_t>(k)].shape[0]);
    }
}

// What has no place in a map is refused with a message naming it.
// A map element of 2 x 2 tiles, left open.
constexpr const char* kBareMap =
    R"(<map version="1.8" orientation="staggered" width="2" height="2" tilewidth="96" tileheight="48" staggeraxis="y" staggerindex="odd">)";

// Each case pairs a map text with the part of the message that must name what was refused.
TEST(TmxImportTest, RefusesWhatCannotBeMappedBackNamingIt) {
    const std::string unknownSet =
        R"( <tileset firstgid="41" name="Moon Rocks" tilewidth="96" tileheight="48" tilecount="9" columns="3"><image source="m.png" width="288" height="144"/></tileset>
)";
    // `named` is searched for as a substring of the error, not compared whole.
    struct Case {
        const char* name;
        std::string text;
        std::string named;
    };
    // Notes on some cases. Gid 2147483649 is gid 1 with the top bit set, which Tiled uses as the
    // horizontal flip flag. The short layer has three gids where four are needed. The cut gzip
    // stream is four header bytes and nothing after them. The huge tile count comes from replacing
    // the width.
    const std::vector<Case> cases = {
        {"unknown tile set", tmx(groundCsv("1,41,1,1"), unknownSet), "\"Moon Rocks\""},
        {"tile outside the data tree's set", tmx(groundCsv("1,17,1,1")), "tile 16 of tile set"},
        {"tile past the set's count", tmx(groundCsv("1,1,1,61")), "tile 40 of tile set"},
        {"flipped tile", tmx(groundCsv("1,2147483649,1,1")), "flipped"},
        {"image layer", tmx(R"( <imagelayer id="5" name="sky"/>)"),
         "imagelayer \"sky\"; read are the tile layers \"ground\" and \"upper\""},
        {"another tile layer",
         tmx(R"( <layer id="5" name="clouds" width="2" height="2"><data encoding="csv">0,0,0,0</data></layer>)"),
         "\"clouds\""},
        {"short layer", tmx(groundCsv("1,1,1")), "holds 3 tiles"},
        {"treasure off the map",
         tmx(marks(
             R"(<object id="2" name="Far" type="treasure" x="0" y="0"><properties><property name="col" type="int" value="5"/><property name="row" type="int" value="0"/><property name="marker" type="int" value="3"/></properties><point/></object>)")),
         "treasure \"Far\""},
        {"unknown object kind",
         tmx(marks(
             R"(<object id="2" name="Spawn" type="spawner" x="48" y="24"><point/></object>)")),
         "spawner \"Spawn\""},
        {"set number out of range",
         tmx(marks(
             R"(<object id="2" name="orc" type="monster source" x="48" y="24"><properties><property name="setNumber" type="int" value="40"/></properties><point/></object>)")),
         "set number 40"},
        {"number that is not one",
         tmx(marks(
             R"(<object id="2" name="T" type="treasure" x="48" y="24"><properties><property name="marker" value="lots"/></properties><point/></object>)")),
         "\"lots\""},
        {"not a Tiled map", "<svg/>", "<svg>"},
        {"not XML", "\x01\x02 no markup", "not"},
        {"wrong orientation", replaced(tmx(""), "staggered", "orthogonal"), "orthogonal"},
        {"no layers and a size that does not fit",
         std::string(kBareMap) +
             R"(<properties><property name="cellCols" type="int" value="-3"/></properties></map>)",
         "(-3 x 4)"},
        {"tile size of another game",
         replaced(tmx(""), "tilewidth=\"96\" tileheight=\"48\" infinite",
                  "tilewidth=\"64\" tileheight=\"32\" infinite"),
         "tile size 64 × 32 found; 96 × 48 needed"},
        {"infinite map", replaced(tmx(""), "infinite=\"0\"", "infinite=\"1\""),
         "untick Map › Map Properties › Infinite in Tiled"},
        {"layer compressed with zstd",
         tmx(R"( <layer id="1" name="ground" width="2" height="2"><data encoding="base64" compression="zstd">AAAA</data></layer>)"),
         "read are uncompressed, zlib and gzip layers"},
        {"gzip stream cut short", std::string("\x1f\x8b\x08\x00", 4), "not a readable gzip"},
        {"tile count past any map",
         replaced(std::string(kBareMap) + "</map>", "\"2\"", "\"2000000000\""),
         "2000000000 x 2 tiles is too large"},
    };
    // Every case must fail, and its message must contain the expected text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapFileImage image;
        std::string error;
        EXPECT_FALSE(readTmx(c.text, image, error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    // A map cut short anywhere is refused with a reason.
    const std::string whole = tmx(
        groundCsv("1,2,3,4") +
        marks(
            R"(<object id="2" name="T" type="treasure" x="48" y="24"><properties><property name="marker" type="int" value="3"/></properties><point/></object>)"));
    // The prefixes have lengths 0, 7, 14, and so on, which cuts across tags, attributes and data.
    // The bound keeps at least nine characters off each prefix, so the closing map tag is always
    // gone.
    for (std::size_t length = 0; length < whole.size() - 8; length += 7) {
        MapFileImage image;
        std::string error;
        EXPECT_FALSE(readTmx(whole.substr(0, length), image, error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
}

// Tiled reads and writes whole maps gzip-compressed; such a map reads as the plain one does,
// and Tiled's own compressed example is judged by what it holds (its tiles are another size).
TEST(TmxImportTest, ReadsGzipCompressedMaps) {
    const std::string plain = tmx(groundCsv("1,2,3,4"));
    // Compresses the plain map with the system's gzip command, so the test needs gzip on the path.
    QProcess gzip;
    gzip.start("gzip", {"-c"});
    ASSERT_TRUE(gzip.waitForStarted());
    gzip.write(QByteArray::fromStdString(plain));
    gzip.closeWriteChannel();
    ASSERT_TRUE(gzip.waitForFinished());
    const QByteArray packed = gzip.readAllStandardOutput();
    MapFileImage fromPlain, fromPacked;
    std::string error;
    ASSERT_TRUE(readTmx(plain, fromPlain, error)) << error;
    // The gzip bytes go to the reader as they are; the reader itself must spot and unpack them.
    ASSERT_TRUE(readTmx(packed.toStdString(), fromPacked, error)) << error;
    // One ground shape and one ground set are compared as a sample.
    EXPECT_EQ(fromPacked.cells[1].shape[0], fromPlain.cells[1].shape[0]);
    EXPECT_EQ(fromPacked.cells[3].tileSet[0], fromPlain.cells[3].tileSet[0]);

    // Tiled's installed example. If it is absent, only this part is skipped.
    const char* tiledExample =
        "/usr/share/doc/tiled/examples/isometric_staggered_grass_and_water.tmx.gz";
    QFile example(tiledExample);
    if (!example.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "Tiled's examples are not installed (" << tiledExample << ")";
    MapFileImage image;
    // Refusing the example for its tile size shows that it was unpacked and read as far as the
    // header.
    EXPECT_FALSE(readTmx(example.readAll().toStdString(), image, error));
    EXPECT_EQ(error, "tile size 64 × 32 found; 96 × 48 needed");
}

} // namespace

namespace {

// The tile sets the sample maps paint with; the tree is the one the sample-map tests make.
const std::string& sampleTree() {
    // Built once per process in a static. The sample maps are written only when the village map is
    // missing, so a tree left by an earlier run is reused. writeInto needs the GUI application. If
    // writing fails, the test is marked failed but the path is still returned.
    static const std::string tree = [] {
        static const std::vector<int> sets = {0,  1,  4,  5,  6,  18, 19, 20, 22, 23,
                                              24, 29, 30, 31, 52, 70, 73, 74, 180};
        const fs::path root = fs::path(KV_BINARY_DIR) / "sample-map-tree-1";
        testsupport::makeDataTree(root.string(), sets, 21);
        if (!fs::exists(root / "Maps" / SampleMaps::villageFile)) {
            ToolTestSupport::ensureGuiApplication();
            std::string error;
            if (!SampleMaps::writeInto(root.string(), error))
                ADD_FAILURE() << error;
        }
        return root.string();
    }();
    return tree;
}

// The meadow's side in tiles. Its cells are 2 * kMeadowTiles wide, which the edit test uses to
// turn a cell's col and row into a record index.
constexpr int kMeadowTiles = SampleMaps::meadowSize / 2;

// The nine cells a tile covers: its anchor cell and the anchor's neighbours.
std::vector<std::pair<int, int>> footprint(int tileCol, int tileRow) {
    // Example: tile (3, 1) anchors at cell (7, 2). It also covers (7, 0), (7, 4), (6, 2), (8, 2),
    // then (6, 1), (7, 1), (6, 3) and (7, 3) in the odd rows.
    const int col = 2 * tileCol + tileRow % 2;
    const int row = 2 * tileRow;
    const int west = col - 1; // the row above and below an even row starts half a cell left
    return {{col, row},      {col, row - 2}, {col, row + 2},  {col - 1, row}, {col + 1, row},
            {west, row - 1}, {col, row - 1}, {west, row + 1}, {col, row + 1}};
}

// Every test in the fixture is skipped unless Tiled is at kTiled. Each test gets its own fresh
// folder, named after the test.
class TiledRoundTripTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kTiled))
            GTEST_SKIP() << "Tiled is not installed (" << kTiled
                         << "); scripts/setup.sh installs it";
        folder = ToolTestSupport::freshDir(
            std::string("tiled-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // Runs kvmap in the test's folder against the sample tree, with `args` after the --data
    // option.
    ToolRun kvmap(const QStringList& args) const {
        return runTool("kvmap", QStringList{"--data", QString::fromStdString(sampleTree())} + args,
                       folder.string());
    }

    // Tiled opens the map and saves it again, headless.
    void resaveInTiled(const std::string& in, const std::string& out) const {
        // The offscreen platform lets Tiled run with no display. The export must exit with 0
        // within 120 seconds and leave `out` in the folder.
        QProcess tiled;
        tiled.setWorkingDirectory(QString::fromStdString(folder.string()));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        tiled.setProcessEnvironment(environment);
        tiled.start(kTiled, {"--export-map", "tmx", QString::fromStdString(in),
                             QString::fromStdString(out)});
        ASSERT_TRUE(tiled.waitForFinished(120000));
        ASSERT_EQ(tiled.exitCode(), 0) << tiled.readAllStandardError().toStdString();
        ASSERT_TRUE(fs::exists(folder / out));
    }

    // Resolves a file name inside the test's folder.
    std::string file(const std::string& name) const { return (folder / name).string(); }

    static constexpr const char* kTiled = "/usr/bin/tiled";
    fs::path folder;
};

// Exported, saved again by Tiled and imported, each sample map comes back byte for byte.
TEST_F(TiledRoundTripTest, SampleMapsComeBackByteForByte) {
    // Both sample maps go through export, Tiled's save and import. The payloads must then be
    // equal.
    for (const char* name : {SampleMaps::villageFile, SampleMaps::meadowFile}) {
        SCOPED_TRACE(name);
        const std::string original = (fs::path(sampleTree()) / "Maps" / name).string();
        const ToolRun exported = kvmap({"export-tmx", QString::fromStdString(original), "out.tmx"});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        resaveInTiled("out.tmx", "tiled.tmx");
        const ToolRun imported = kvmap({"import-tmx", "tiled.tmx", "back.map"});
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        EXPECT_EQ(EditorOnTree::payloadOf(file("back.map")), EditorOnTree::payloadOf(original));
    }
}

// Ground tiles changed by a script in the exported layer, saved by Tiled: the imported map
// differs from the original in exactly those tiles' ground entries.
TEST_F(TiledRoundTripTest, TilesEditedInTheLayerComeBackAsExactlyThoseChanges) {
    // Only the meadow map is edited.
    const std::string original =
        (fs::path(sampleTree()) / "Maps" / SampleMaps::meadowFile).string();
    ASSERT_EQ(kvmap({"export-tmx", QString::fromStdString(original), "out.tmx"}).exitCode, 0);
    QFile in(QString::fromStdString(file("out.tmx")));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(in.readAll());
    in.close();
    // The ground layer's CSV: each edited tile takes its right neighbour's tile.
    const qsizetype start = text.indexOf("<data encoding=\"csv\">") + 21;
    const qsizetype end = text.indexOf("</data>", start);
    // If the tag is missing, indexOf gives -1 and `start` is 20. This check then stops the test
    // before the text is spliced.
    ASSERT_GT(start, 21);
    QStringList gids = text.mid(start, end - start).split(',');
    // Tile indices in row order. Each edited tile copies the gid of the next tile, and trimming
    // removes the newline Tiled's CSV may carry.
    const std::vector<int> edited = {3, 40, 41, 250, 777};
    std::map<int, QString> newGid;
    for (int k : edited) {
        newGid[k] = gids[k + 1].trimmed();
        gids[k] = newGid[k];
    }
    text.replace(start, end - start, gids.join(','));
    QFile out(QString::fromStdString(file("edited.tmx")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();
    resaveInTiled("edited.tmx", "tiled.tmx");
    const ToolRun imported = kvmap({"import-tmx", "tiled.tmx", "back.map"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;

    // The payloads before and after must have the same size; only the bytes the edits explain may
    // differ.
    const Bytes before = EditorOnTree::payloadOf(original);
    const Bytes after = EditorOnTree::payloadOf(file("back.map"));
    ASSERT_EQ(before.size(), after.size());
    // The payload layout this test reads: a 20-byte head, then 20-byte cell records. Byte 1 is the
    // ground set and bytes 4 to 7 the ground shape. Byte 2 is the object set and bytes 8 to 11 the
    // object shape.
    constexpr std::size_t kCells = 20, kRecord = 20, kGroundSet = 1, kGroundShape = 4;
    constexpr std::size_t kObjectSet = 2, kObjectShape = 8;
    std::set<std::size_t> changedBytes;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changedBytes.insert(i);
    std::set<std::size_t> allowed;
    for (int k : edited) {
        // Tile k's ground entry sits in record k, so the neighbour whose gid it took is the next
        // record.
        const std::size_t record = kCells + static_cast<std::size_t>(k) * kRecord;
        // Each edited tile took its neighbour's ground entry.
        const std::size_t neighbour = record + kRecord;
        EXPECT_EQ(after[record + kGroundSet], before[neighbour + kGroundSet]) << k;
        EXPECT_EQ(
            Bytes(after.begin() + record + kGroundShape, after.begin() + record + kGroundShape + 4),
            Bytes(before.begin() + neighbour + kGroundShape,
                  before.begin() + neighbour + kGroundShape + 4))
            << k;
        allowed.insert(record + kGroundSet);
        for (std::size_t b = 0; b < 4; ++b)
            allowed.insert(record + kGroundShape + b);
        // The new tile's impassable edges are derived again on the cells it covers.
        for (const auto& [col, row] : footprint(k % kMeadowTiles, k / kMeadowTiles)) {
            const std::size_t cell =
                kCells + static_cast<std::size_t>(col + row * 2 * kMeadowTiles) * kRecord;
            allowed.insert(cell + kObjectSet);
            for (std::size_t b = 0; b < 4; ++b)
                allowed.insert(cell + kObjectShape + b);
        }
    }
    // Guards against the edits having been lost somewhere on the way, which would leave nothing to
    // check.
    EXPECT_FALSE(changedBytes.empty());
    for (std::size_t i : changedBytes)
        EXPECT_TRUE(allowed.count(i)) << "byte " << i << " of the payload changed";
}

// A refused import names what it could not map and writes nothing, not even over an
// older file.
TEST(TmxImportToolTest, RefusalWritesNothing) {
    // The flipped gid makes the import fail. kept.map holds "old" beforehand and new.map does not
    // exist. Afterwards both must be as they were.
    EditorOnTree& editor = EditorOnTree::instance();
    const fs::path folder = ToolTestSupport::freshDir("tmx-refusal");
    writeFile((folder / "bad.tmx").string(), [] {
        const std::string text = tmx(groundCsv("1,2147483649,1,1"));
        return Bytes(text.begin(), text.end());
    }());
    writeFile((folder / "kept.map").string(), Bytes{'o', 'l', 'd'});
    // The same refusal is tried over an existing target and over a new one.
    for (const char* target : {"kept.map", "new.map"}) {
        const ToolRun run = runTool(
            "kvmap",
            {"--data", QString::fromStdString(editor.tree()), "import-tmx", "bad.tmx", target},
            folder.string());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("flipped"), std::string::npos) << run.err;
    }
    EXPECT_EQ(readFile((folder / "kept.map").string()), (Bytes{'o', 'l', 'd'}));
    EXPECT_FALSE(fs::exists(folder / "new.map"));

    // A path typed wrong is named as typed; a write that fails says the system's reason.
    const ToolRun missing = runTool(
        "kvmap",
        {"--data", QString::fromStdString(editor.tree()), "import-tmx", "nothing.tmx", "x.map"},
        folder.string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("kvmap: nothing.tmx: No such file or directory"), std::string::npos)
        << missing.err;
    writeFile((folder / "good.tmx").string(), [] {
        const std::string text = tmx(groundCsv("1,2,3,4"));
        return Bytes(text.begin(), text.end());
    }());
    // The input is valid, so the only failure left is the write into a folder that does not exist.
    const ToolRun unwritable = runTool("kvmap",
                                       {"--data", QString::fromStdString(editor.tree()),
                                        "import-tmx", "good.tmx", "no-such-folder/x.map"},
                                       folder.string());
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("No such file or directory"), std::string::npos)
        << unwritable.err;
}

} // namespace
