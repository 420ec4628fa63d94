/*
 * Runs the kvmap tool on maps the in-process editor paints and saves, and checks each command
 * against the editor. check refuses damaged or hostile files with a reason and leaves them
 * untouched, and info reports size, layers and objects in text and JSON. render matches the editor
 * view pixel for pixel, thumbnail matches a shrunk rendering, and export-tmx gives a file Tiled
 * draws alike. Damaged maps are made by patching the payload that CompressedFile reads out at
 * fixed offsets and writing it back compressed. The editor and tree are shared by the whole
 * process, so each test paints its own map first.
 */
#include "KvmapTestSupport.h"

#include "engine/kit/KitSurface.h"
#include "engine/world/NYM_MapView.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

using namespace kvmaptest;

namespace {

// Offsets in the payload of a 10 × 8 map.
constexpr std::size_t kCellCountAt = 8;
constexpr std::size_t kWidthAt = 12;
constexpr std::size_t kCellsAt = 20;
constexpr std::size_t kCellSize = 20;
// Cells start at byte 20 and take 20 bytes each. A 10 × 8 map has 80 cells, so the link count sits
// at 20 + 80 × 20 = 1620 and the first link's tile at 1624.
constexpr std::size_t kLinkCountAt = kCellsAt + 80 * kCellSize;
constexpr std::size_t kLinkTileAt = kLinkCountAt + 4;
// These offsets are within one cell record: the tile set at byte 1 and the shape at byte 4.
constexpr std::size_t kTileSetOffset = 1;
constexpr std::size_t kShapeOffset = 4;

class KvmapToolTest : public testing::Test {
protected:
    // Each test gets a fresh folder named after it. The editor is the process-wide one, so the
    // previous test's map stays in it until this test paints or loads its own.
    void SetUp() override {
        editor = &EditorOnTree::instance();
        folder = ToolTestSupport::freshDir(
            std::string("kvmap-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    std::string file(const std::string& name) const { return (folder / name).string(); }

    // Every run gets --data with the shared tree first and works in the test folder, so relative
    // -o names land there.
    ToolRun kvmap(const QStringList& args) const {
        QStringList all = {"--data", QString::fromStdString(editor->tree())};
        all += args;
        return runTool("kvmap", all, folder.string());
    }

    // Takes the payload by value and overwrites 4 bytes at offset in host byte order, so only the
    // returned copy changes.
    static Bytes with(Bytes payload, std::size_t offset, std::uint32_t value) {
        std::memcpy(payload.data() + offset, &value, 4);
        return payload;
    }

    // The map bottom edge in map pixels and where map pixel (0, 0) lies in a rendering.
    static int mapBottom(NYM_IsoMap& map) {
        // The lower of the two bottom edges wins: tile rows reach rows × tileHeight / 2, and cell
        // rows reach rows × cellHeight / 2. A rendering's height minus this gives the y of map
        // pixel (0, 0), so anything drawn above the first row adds to that y.
        return std::max(map.getTileRows() * map.getTileHeight() / 2,
                        map.getCellRows() * map.getCellHeight() / 2);
    }

    EditorOnTree* editor = nullptr;
    fs::path folder;
};

TEST_F(KvmapToolTest, CheckRefusesHostileMapsAndMissingReferencesWithAReason) {
    editor->paintGround(10, 8);
    const std::string plainMap = file("plain.map");
    editor->save(plainMap);
    const Bytes plain = EditorOnTree::payloadOf(plainMap);
    editor->editor()->addMapLink(new MapLink(1, 1, "Gate", "town", "south"));
    const std::string linkedMap = file("linked.map");
    editor->save(linkedMap);
    const Bytes linked = EditorOnTree::payloadOf(linkedMap);
    // plain has no link; linked adds one at tile 1,1 and is also kept packed, for the cut
    // compressed case.
    const Bytes packed = readFile(linkedMap);

    // The unchanged map passes: exit 0, with ": sound" in the report.
    const ToolRun sound = kvmap({"check", QString::fromStdString(plainMap)});
    EXPECT_EQ(sound.exitCode, 0) << sound.out << sound.err;
    EXPECT_NE(sound.out.find(": sound"), std::string::npos) << sound.out;

    struct Case {
        const char* name;
        std::function<void(const std::string&)> write;
        const char* reason; // what the report must say, followed by more
    };
    // payload writes patched bytes through CompressedFile, so the container is well formed and
    // only the contents are hostile; raw writes the bytes as they are, to test the container
    // itself.
    auto payload = [](Bytes bytes) {
        return [bytes](const std::string& path) { EditorOnTree::writePayload(path, bytes); };
    };
    auto raw = [](Bytes bytes) {
        return [bytes](const std::string& path) { writeFile(path, bytes); };
    };
    // The second cell's record, patched in the shape case.
    const std::size_t record1 = kCellsAt + kCellSize;
    // The refused cases break the layout of the 10 × 8 payload: a cell count of 81 against 10 × 8
    // = 80, or a payload cut to 900 bytes, well short of byte 1620 where the cells end. The last
    // three load but must each be named: a link outside the map, a tile set the tree lacks, and a
    // shape its set lacks.
    const Case cases[] = {
        {"text file", raw(Bytes{'h', 'e', 'l', 'l', 'o', '\n'}), "refuses the file: "},
        {"cut compressed file", raw(Bytes(packed.begin(), packed.begin() + 40)),
         "refuses the file: "},
        {"wrong magic", payload(with(plain, 0, 0x12345678u)), "refuses the file: "},
        {"width 0", payload(with(plain, kWidthAt, 0)), "refuses the file: "},
        {"cell count not width x height", payload(with(plain, kCellCountAt, 81)),
         "refuses the file: "},
        {"cut cells", payload(Bytes(plain.begin(), plain.begin() + 900)), "refuses the file: "},
        {"huge link count", payload(with(plain, kLinkCountAt, 0x7FFFFFFFu)), "refuses the file: "},
        // Opens everywhere, but the designer must hear of it.
        {"link outside the map", payload(with(linked, kLinkTileAt, 20)),
         "link \"Gate\" at tile 0,4 lies outside"},
        {"tile set the tree lacks", payload([&] {
             Bytes b = plain;
             // The first cell's tile set becomes 55, which the tree's sets 1, 2, 20 and 180 do not
             // include.
             b[kCellsAt + kTileSetOffset] = 55;
             return b;
         }()),
         "tile set 55 ("},
        {"shape the set lacks", payload(with(plain, record1 + kShapeOffset, 999)),
         "shape 999 of tile set 1 does not exist"},
    };
    // For each case: write the file, keep its bytes, and run check. check must exit 1, put the
    // reason in its report, and leave the file byte for byte as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(std::string("hostile-") + c.name);
        c.write(path);
        const Bytes before = readFile(path);
        const ToolRun run = kvmap({"check", QString::fromStdString(path)});
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        const std::size_t at = run.out.find(c.reason);
        ASSERT_NE(at, std::string::npos) << run.out;
        // A reason follows, not just the verdict.
        EXPECT_GT(run.out.find('\n', at), at + std::strlen(c.reason) + 3) << run.out;
        EXPECT_EQ(readFile(path), before);
    }

    // A file that is not there is named as given, with the system's word for it.
    const std::string missing = file("hostile-missing file");
    // A missing file is reported on standard error, not in the report.
    const ToolRun absent = kvmap({"check", QString::fromStdString(missing)});
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_NE(absent.err.find(missing + ": No such file or directory"), std::string::npos)
        << absent.err;

    const std::string outside = file("hostile-link outside the map");
    // info still opens the map with the stray link, exits 0, and counts the link as outside.
    const ToolRun info = kvmap({"info", QString::fromStdString(outside)});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("objects outside the map: 1"), std::string::npos) << info.out;
}

TEST_F(KvmapToolTest, InfoListsSizeTilesAndEveryObjectWithItsFields) {
    // 36 × 28 cells are 18 × 14 tiles, so once paintGround fills every tile the ground layer
    // counts 18 × 14 = 252.
    editor->paintTown(36, 28);
    const std::string town = file("town.map");
    editor->save(town);
    // Loading back runs refreshImpassables, so the editor's walk codes are those of the saved map;
    // the blocked cells counted here are the figure info must report.
    ASSERT_TRUE(editor->load(town));
    NYM_IsoMap* map = editor->editor()->getMap();
    int blocked = 0;
    for (int row = 0; row < map->getCellRows(); ++row)
        for (int col = 0; col < map->getCellCols(); ++col)
            blocked += map->walkCode(col, row) == MapEditor::blockedWalkCode ? 1 : 0;

    const ToolRun run = kvmap({"info", QString::fromStdString(town), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QJsonParseError error;
    const QJsonObject info =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    EXPECT_EQ(info["width"].toInt(), 36);
    EXPECT_EQ(info["height"].toInt(), 28);
    const QJsonObject layers = info["layers"].toObject();
    EXPECT_EQ(layers["ground"].toInt(), 18 * 14);
    EXPECT_GT(layers["upper"].toInt(), 0);
    EXPECT_EQ(layers["blockedCells"].toInt(), blocked);
    EXPECT_GT(blocked, 0);
    std::vector<int> sets;
    for (const auto& set : info["tileSets"].toArray())
        sets.push_back(set.toObject()["number"].toInt());
    // The list must be exactly the two ground sets and the house set, in this order.
    EXPECT_EQ(sets, (std::vector<int>{kGroundSet, kOtherGroundSet, kHouseSet}));

    // paintTown adds one object of each kind, so index 0 of each array is the object it made.
    const QJsonObject link = info["links"].toArray().at(0).toObject();
    EXPECT_EQ(link["col"].toInt(), 1);
    EXPECT_EQ(link["row"].toInt(), 2);
    EXPECT_EQ(link["linkName"].toString(), "Gate");
    EXPECT_EQ(link["toMap"].toString(), "castle");
    EXPECT_EQ(link["toLink"].toString(), "south");
    const QJsonObject monster = info["monsterSources"].toArray().at(0).toObject();
    EXPECT_EQ(monster["monsterId"].toString(), "orc");
    EXPECT_EQ(monster["setNumber"].toInt(), 2);
    EXPECT_EQ(monster["col"].toInt(), 3);
    const QJsonObject npc = info["npcSources"].toArray().at(0).toObject();
    EXPECT_EQ(npc["name"].toString(), "Mira");
    EXPECT_EQ(npc["roleCode"].toInt(), 2);
    const QJsonObject treasure = info["treasures"].toArray().at(0).toObject();
    EXPECT_EQ(treasure["marker"].toInt(), 7);
    EXPECT_EQ(treasure["row"].toInt(), 5);

    // The plain text form must carry the same figures.
    const ToolRun text = kvmap({"info", QString::fromStdString(town)});
    EXPECT_NE(text.out.find("size: 36 x 28 cells (18 x 14 tiles)"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("blocked cells: " + std::to_string(blocked)), std::string::npos);
    EXPECT_NE(text.out.find("link at tile 1,2:"), std::string::npos) << text.out;
}

// The whole-map picture is the editor view's picture wherever the view shows the map, and
// keeps the houses of the first row that the view cuts at its top.
TEST_F(KvmapToolTest, RenderMatchesTheEditorViewAndKeepsTallShapesAtTheTop) {
    // paintTown puts houses on the first row, whose tops rise above the map.
    editor->paintTown(40, 60);
    const std::string town = file("town.map");
    editor->save(town);
    const std::string picturePath = file("town.png");
    const ToolRun run = kvmap({"render", QString::fromStdString(town), "-o", "town.png"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const QImage picture =
        QImage(QString::fromStdString(picturePath)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    // A BMP is written band by band straight from the engine's pixels: the same picture.
    // Readers widen 5- and 6-bit components in their own ways, so both go back to 16 bits.
    const ToolRun bmp = kvmap({"render", QString::fromStdString(town), "-o", "town.bmp"});
    ASSERT_EQ(bmp.exitCode, 0) << bmp.out << bmp.err;
    const QImage bmpPicture(QString::fromStdString(file("town.bmp")));
    EXPECT_EQ(bmpPicture.convertToFormat(QImage::Format_RGB16),
              picture.convertToFormat(QImage::Format_RGB16));

    // The view must draw only the map, so its pixels can equal the rendering's: the grid is turned
    // off and labels are hidden.
    ASSERT_TRUE(editor->load(town));
    MapEditor* mapEditor = editor->editor();
    if (mapEditor->getShowGrid() != 0)
        mapEditor->toggleGrid();
    NYM_IsoMap* map = mapEditor->getMap();
    map->setLabelsVisible(0);
    // Map pixel (0, 0) sits half a tile in from the picture's left, and the picture's width is
    // tileCols × tileWidth plus that half tile.
    const int originX = map->getTileWidth() / 2;
    const int originY = picture.height() - mapBottom(*map);
    EXPECT_EQ(picture.width(), map->getTileCols() * map->getTileWidth() + originX);
    // originY above half a tile shows the rendering kept room above the first row for the houses.
    EXPECT_GT(originY, map->getTileHeight() / 2) << "the first row's houses rise above the map";

    NYM_MapView* view = mapEditor->getMapView();
    KitSurface* surface = MGL_GraphicsSystem::instance(0).getRenderDC();
    // The comparison runs at scroll (0, 0) and again after scrolling by (300, 200). View pixel (x,
    // y) is picture pixel (x + scrollX + originX, y + scrollY + originY); with 96-pixel tiles,
    // view pixel (0, 0) at scroll (300, 200) reads picture pixel (348, 200 + originY).
    for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{300, 200}}) {
        SCOPED_TRACE(testing::Message() << "scrolled by " << dx << "," << dy);
        view->scrollBy(dx, dy);
        view->draw();
        const NYM_ViewArea area = view->getArea();
        // Copies the view's area out of the render surface the view has just drawn into.
        const QImage shown = surface->image()
                                 .copy(area.x, area.y, area.width, area.height)
                                 .convertToFormat(QImage::Format_RGB32);
        int compared = 0, differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const int px = x + view->getScrollX() + originX;
                const int py = y + view->getScrollY() + originY;
                // View pixels beyond the picture's right or bottom are skipped. At least half the
                // view must still be compared, and none of those pixels may differ.
                if (px >= picture.width() || py >= picture.height())
                    continue;
                ++compared;
                differing += shown.pixel(x, y) != picture.pixel(px, py) ? 1 : 0;
            }
        EXPECT_GT(compared, area.width * area.height / 2);
        EXPECT_EQ(differing, 0);
    }
}

// A thumbnail is the whole map shrunk into the size asked for: the same picture as a
// rendering of the map's area shrunk alike, but for the averaging of shrinking.
TEST_F(KvmapToolTest, ThumbnailIsTheMapShrunkIntoTheSizeAskedFor) {
    editor->paintTown(40, 60);
    const std::string town = file("town.map");
    editor->save(town);
    const ToolRun run =
        kvmap({"thumbnail", QString::fromStdString(town), "-o", "small.png", "--size", "64"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const QImage thumbnail =
        QImage(QString::fromStdString(file("small.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(thumbnail.isNull());
    // The longer side is 64, and the other side follows the map's shape.
    EXPECT_EQ(std::max(thumbnail.width(), thumbnail.height()), 64);

    ASSERT_EQ(kvmap({"render", QString::fromStdString(town), "-o", "town.png"}).exitCode, 0);
    const QImage rendered(QString::fromStdString(file("town.png")));
    ASSERT_TRUE(editor->load(town));
    NYM_IsoMap* map = editor->editor()->getMap();
    const int originX = map->getTileWidth() / 2;
    const int originY = rendered.height() - mapBottom(*map);
    // The expected thumbnail starts from map pixel (0, 0) of the full rendering and cuts tileCols
    // × tileWidth by tileRows × tileHeight / 2, dropping the half tile at the left and the houses
    // above. That cut is then shrunk with smoothing to the thumbnail's size.
    const QImage expected =
        rendered
            .copy(originX, originY, map->getTileCols() * map->getTileWidth(),
                  map->getTileRows() * map->getTileHeight() / 2)
            .scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    // Sums the absolute RGB differences; the mean per pixel, over all three channels together,
    // must stay below 24.
    long long difference = 0;
    for (int y = 0; y < thumbnail.height(); ++y)
        for (int x = 0; x < thumbnail.width(); ++x) {
            const QColor a = thumbnail.pixelColor(x, y), b = expected.pixelColor(x, y);
            difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                          std::abs(a.blue() - b.blue());
        }
    EXPECT_LT(difference / (thumbnail.width() * thumbnail.height()), 24)
        << "mean difference per pixel";

    // Each misuse must exit with 2: no -o, a .bmp output, or size 0.
    for (const QStringList& wrong :
         {QStringList{"thumbnail", QString::fromStdString(town)},
          QStringList{"thumbnail", QString::fromStdString(town), "-o", "small.bmp"},
          QStringList{"thumbnail", QString::fromStdString(town), "-o", "s.png", "--size", "0"}}) {
        EXPECT_EQ(kvmap(wrong).exitCode, 2) << wrong.join(' ').toStdString();
    }
}

// Tiled's own rasterizer draws the exported map's ground as our renderer does.
TEST_F(KvmapToolTest, ExportedTmxIsDrawnByTiledLikeOurs) {
    // 20 × 16 cells make 10 tiles across, the TMX width checked below.
    editor->paintGround(20, 16);
    const std::string ground = file("ground.map");
    editor->save(ground);
    const ToolRun exported = kvmap({"export-tmx", QString::fromStdString(ground), "ground.tmx"});
    ASSERT_EQ(exported.exitCode, 0) << exported.out << exported.err;

    QFile tmx(QString::fromStdString(file("ground.tmx")));
    ASSERT_TRUE(tmx.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&tmx);
    std::vector<std::string> images;
    // Scans the start elements, checking the map element's attributes and collecting each image's
    // source in file order.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("map")) {
            const auto a = xml.attributes();
            EXPECT_EQ(a.value("orientation").toString(), "staggered");
            EXPECT_EQ(a.value("staggeraxis").toString(), "y");
            EXPECT_EQ(a.value("staggerindex").toString(), "odd");
            EXPECT_EQ(a.value("tilewidth").toString(), "96");
            EXPECT_EQ(a.value("tileheight").toString(), "48");
            EXPECT_EQ(a.value("width").toString(), "10");
        }
        if (xml.name() == QLatin1String("image"))
            images.push_back(xml.attributes().value("source").toString().toStdString());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // There is one image per ground set used, named after the output with its set number, and each
    // is written beside the TMX.
    EXPECT_EQ(images, (std::vector<std::string>{"ground-set001.png", "ground-set002.png"}));
    for (const std::string& image : images)
        EXPECT_TRUE(fs::exists(folder / image)) << image;

    // Without the rasterizer at that path, the test ends as skipped once the export checks have
    // run.
    if (!fs::exists("/usr/bin/tmxrasterizer"))
        GTEST_SKIP() << "Tiled's tmxrasterizer is not installed";
    QProcess tiled;
    tiled.setWorkingDirectory(QString::fromStdString(folder.string()));
    tiled.start("/usr/bin/tmxrasterizer", {"ground.tmx", "tiled.png"});
    ASSERT_TRUE(tiled.waitForFinished(60000));
    ASSERT_EQ(tiled.exitCode(), 0) << tiled.readAllStandardError().toStdString();
    const ToolRun rendered = kvmap({"render", QString::fromStdString(ground), "-o", "ours.png"});
    ASSERT_EQ(rendered.exitCode, 0) << rendered.err;

    const QImage theirs =
        QImage(QString::fromStdString(file("tiled.png"))).convertToFormat(QImage::Format_ARGB32);
    const QImage ours =
        QImage(QString::fromStdString(file("ours.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(theirs.isNull());
    EXPECT_EQ(ours.size(), theirs.size());
    ASSERT_TRUE(editor->load(ground));
    // Tiled puts the top-left corner of tile (0, 0)'s box at its (0, 0); ours has map pixel
    // (0, 0) at the centre of that tile.
    NYM_IsoMap* map = editor->editor()->getMap();
    const int originY = ours.height() - mapBottom(*map);
    // Tiled's pixel row y is our row y + shiftY, half a tile above map pixel (0, 0), where tile
    // (0, 0)'s box begins; with 48-pixel tiles, shiftY is originY - 24.
    const int shiftY = originY - map->getTileHeight() / 2;
    int compared = 0, differing = 0;
    for (int y = 0; y < theirs.height(); ++y)
        for (int x = 0; x < theirs.width(); ++x) {
            const QRgb tiledPixel = theirs.pixel(x, y);
            // Only fully opaque Tiled pixels that fall inside ours are compared, by RGB alone. At
            // least half of Tiled's picture must be compared, and none may differ.
            if (qAlpha(tiledPixel) != 255 || x >= ours.width() || y + shiftY < 0 ||
                y + shiftY >= ours.height())
                continue;
            ++compared;
            differing += (tiledPixel & 0xFFFFFF) != (ours.pixel(x, y + shiftY) & 0xFFFFFF) ? 1 : 0;
        }
    EXPECT_GT(compared, theirs.width() * theirs.height() / 2);
    EXPECT_EQ(differing, 0);
}

} // namespace

namespace {

// Without --data, kvmap must find the tree from the map's own folder, here the tree's Maps folder.
// Each run must print exactly what the --data run printed, and check must print the path followed
// by ": sound".
TEST_F(KvmapToolTest, WithoutDataTheTreeBesideTheMapIsUsed) {
    editor->paintTown(20, 16);
    const std::string map = (fs::path(editor->tree()) / "Maps" / "beside-test.map").string();
    editor->save(map);
    const QString mapArg = QString::fromStdString(map);
    const ToolRun withData = kvmap({"info", mapArg, "--json"});
    ASSERT_EQ(withData.exitCode, 0) << withData.err;
    const struct {
        QStringList args;
        int exitCode;
        std::string output;
    } cases[] = {
        {{"info", mapArg, "--json"}, 0, withData.out},
        {{"check", mapArg}, 0, map + ": sound\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // This calls runTool directly rather than kvmap(), so no --data is passed.
        const ToolRun run = runTool("kvmap", c.args, folder.string());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.out, c.output);
    }
    // Takes the test map out of the shared tree's Maps folder again.
    fs::remove(map);
}

} // namespace
