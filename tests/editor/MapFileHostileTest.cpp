/*
 * Feeds the editor's map loader files that cannot be maps and checks that each one is refused with
 * a reported error while the open map stays as it was. A second test checks that objects lying off
 * the tile grid still load, get no label and save back byte for byte. The hostile files start from
 * a saved 10 × 8 map. Each is made in one of three ways: one 32-bit word of the decoded payload is
 * overwritten and the payload is compressed again, the payload is cut short, or the compressed
 * file itself is damaged.
 */
#include "tests/editor/MapFileTestSupport.h"

#include "editor/MapFileImage.h"

#include <functional>

using namespace editortest;

namespace {

// Offsets in the payload of the 10 × 8 fixture map.
constexpr std::size_t kCellCountAt = 8;
constexpr std::size_t kWidthAt = 12;
// The header takes 20 bytes and the 10 × 8 map stores 80 cells of 20 bytes each, so the link count
// sits at 20 + 1600 = 1620.
constexpr std::size_t kLinkCountAt = 20 + 80 * 20;
constexpr std::size_t kMonsterCountAt = kLinkCountAt + 4; // with no links
constexpr std::size_t kNpcCountAt = kLinkCountAt + 8;     // with no links or monsters
// The first link's tile word comes straight after the count, and its name length comes straight
// after that word.
constexpr std::size_t kLinkTileAt = kLinkCountAt + 4;
constexpr std::size_t kLinkNameLengthAt = kLinkTileAt + 4;

class MapFileHostileTest : public MapFileFixture {
protected:
    // The payload of a saved 10 × 8 map, with one link when `withLink` is set and no other
    // objects.
    Bytes savedPayload(bool withLink) {
        editor->createMap(10, 8, 0);
        editor->fillMap();
        if (withLink) {
            // Output printed while the link is added is captured and dropped.
            testing::internal::CaptureStdout();
            editor->addMapLink(new MapLink(1, 1, "Gate", "town", "south"));
            testing::internal::GetCapturedStdout();
        }
        const std::string path = file(withLink ? "link.map" : "plain.map");
        // EXPECT rather than ASSERT, because a googletest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_EQ(save(path), 1);
        return payloadOf(path);
    }

    // The payload is taken by value, so each case patches its own copy and the two saved payloads
    // stay untouched.
    static Bytes with(Bytes payload, std::size_t offset, std::uint32_t value) {
        putWord(payload, offset, value);
        return payload;
    }

    // Lengths past the end are clamped, so a long cut gives back the whole payload instead of
    // reading beyond it.
    static Bytes cut(const Bytes& payload, std::size_t length) {
        return Bytes(payload.begin(), payload.begin() + std::min(length, payload.size()));
    }
};

TEST_F(MapFileHostileTest, FilesThatCannotBeMapsAreRefusedAndTheMapStays) {
    const Bytes plain = savedPayload(false);
    const Bytes linked = savedPayload(true);

    struct Case {
        const char* name;
        std::function<void(const std::string&)> write;
    };
    // Cases made by `payload` go through the normal compression, so only the decoded content is
    // hostile.
    auto payload = [](Bytes bytes) {
        return [bytes](const std::string& path) { writePayload(path, bytes); };
    };
    // Cases made by `raw` write their bytes as they are, without compressing them, so they reach
    // the decompression layer itself.
    auto raw = [](std::function<Bytes()> make) {
        return [make](const std::string& path) {
            const Bytes bytes = make();
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        };
    };
    const std::string good = file("good.map");
    writePayload(good, linked);
    // Reads the compressed bytes of the good file afresh on each call, so every damaged copy
    // starts from an intact file.
    auto packedFile = [good] {
        std::ifstream in(good, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    };

    // Worked numbers: 0xFFFFFFF6 read as a signed width is -10. Width 10 with 81 cells gives no
    // whole number of rows. 40000 cells of 20 bytes run far past the 1632-byte plain payload.
    // Width 5000 with 10000 cells gives height 2, and width 1 with 5000 cells gives height 5000,
    // so each case breaks the limit of 4096 in one dimension only. A link count of 2 promises one
    // more link than the linked payload holds.
    const Case cases[] = {
        {"missing file", [](const std::string&) {}},
        {"not a compressed file",
         raw([] { return Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'm', 'a', 'p', '\n'}; })},
        {"truncated compressed file", raw([&] { return cut(packedFile(), 40); })},
        {"declared length bit-flipped", raw([&] {
             Bytes b = packedFile();
             b[1] ^= 0x40;
             return b;
         })},
        {"stream bit-flipped", raw([&] {
             Bytes b = packedFile();
             b[b.size() / 2] ^= 0x10;
             b[b.size() / 2 + 1] ^= 0x81;
             return b;
         })},
        {"empty payload", payload({})},
        {"truncated header", payload(cut(plain, 10))},
        {"wrong magic", payload(with(plain, 0, 0x12345678u))},
        {"width 0", payload(with(plain, kWidthAt, 0))},
        {"negative width", payload(with(plain, kWidthAt, 0xFFFFFFF6u))},
        {"cell count 0", payload(with(plain, kCellCountAt, 0))},
        {"cell count not width x height", payload(with(plain, kCellCountAt, 81))},
        {"cells past the payload", payload(with(plain, kCellCountAt, 10 * 4000))},
        {"width above 4096", payload(with(with(plain, kWidthAt, 5000), kCellCountAt, 10000))},
        {"height above 4096", payload(with(with(plain, kWidthAt, 1), kCellCountAt, 5000))},
        {"truncated cells", payload(cut(plain, 900))},
        {"no link count", payload(cut(plain, kLinkCountAt + 2))},
        {"huge link count", payload(with(plain, kLinkCountAt, 0x7FFFFFFFu))},
        {"link count one too many", payload(with(linked, kLinkCountAt, 2))},
        {"huge monster count", payload(with(plain, kMonsterCountAt, 0xFFFFFFFFu))},
        {"huge NPC count", payload(with(plain, kNpcCountAt, 100000))},
        {"huge text length", payload(with(linked, kLinkNameLengthAt, 0x7FFFFFFFu))},
        {"text length above 10000", payload(with(linked, kLinkNameLengthAt, 10001))},
        {"text without its zero byte", payload(with(linked, kLinkNameLengthAt, 3))},
        {"truncated link", payload(cut(linked, kLinkNameLengthAt + 6))},
    };

    // The map the designer is working on.
    editor->createMap(30, 20, 0);
    editor->fillMap();
    editor->setTreasure(3, 4, 9);
    NYM_IsoMap* const map = editor->getMap();
    const std::string before = snapshot();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file name, so the case that writes nothing really meets a missing
        // file.
        const std::string path = file(std::string("hostile-") + c.name);
        c.write(path);
        EXPECT_EQ(load(path), 0);
        EXPECT_FALSE(editor->lastFileError().empty());
        EXPECT_NE(loadTrace.find("refused"), std::string::npos) << loadTrace;
        // Comparing the pointer as well as the snapshot shows the loader built no replacement map
        // that merely looks the same.
        EXPECT_EQ(editor->getMap(), map);
        EXPECT_EQ(snapshot(), before);
    }

    // The good file still loads after all that.
    EXPECT_EQ(load(good), 1) << editor->lastFileError();
    // Width 10 shows that the good file's map replaced the 30 × 20 working map.
    EXPECT_EQ(editor->getMapWidth(), 10);
}

// Older editors let objects be placed below or right of the tile grid. Such a file opens: the
// objects are counted, not drawn, and written back as they were.
TEST_F(MapFileHostileTest, ObjectsOutsideTheTileGridAreKeptNotDrawnAndSavedBack) {
    MapFileImage image;
    image.reset(10, 8); // 5 × 4 tiles
    image.links.push_back(std::make_unique<MapLink>(2, 4, "Below", "town", "south"));
    auto monster = std::make_unique<MonsterSource>();
    monster->x = 1;
    monster->y = -3; // a negative tile index
    monster->monsterId = "wlf";
    monster->setNumber = 5;
    image.monsters.push_back(std::move(monster));
    auto npc = std::make_unique<NpcSource>();
    npc->x = 7; // right of the last column
    npc->y = 1;
    npc->name = "Stray";
    image.npcs.push_back(std::move(npc));
    image.links.push_back(std::make_unique<MapLink>(0, 0, "Inside", "town", "north"));
    // The buffer is sized to the image's payload, so the whole image fits before it is compressed.
    CompressedFile out(static_cast<int>(image.payloadSize()));
    ASSERT_TRUE(image.write(out));
    const std::string path = file("outside.map");
    ASSERT_NE(out.compressAndFlush(path.c_str()), 0);

    ASSERT_EQ(load(path), 1) << editor->lastFileError();
    // The link on row 4, the monster on row -3 and the NPC on column 7 all lie outside the 5 × 4
    // tiles, giving 3; the link at (0, 0) is not counted.
    EXPECT_EQ(editor->countObjectsOutsideMap(), 3);
    EXPECT_EQ(editor->getLinks().getCount(), 2);
    NYM_IsoMap* map = editor->getMap();
    EXPECT_NE(map->findLabel(0, 0), nullptr) << "the link inside is labelled as usual";
    // None of the three off-grid objects gets a label.
    for (const auto& [col, row] : {std::pair{2, 4}, std::pair{1, -3}, std::pair{7, 1}})
        EXPECT_EQ(map->findLabel(col, row), nullptr) << col << "," << row;

    // Load and save twice: a save writes the lists newest first, so two rounds give back the
    // file's order.
    const std::string once = file("outside-once.map");
    ASSERT_EQ(save(once), 1);
    ASSERT_EQ(load(once), 1);
    const std::string twice = file("outside-twice.map");
    ASSERT_EQ(save(twice), 1);
    // Equal payloads show that the off-grid objects, the negative row among them, are written back
    // unchanged.
    EXPECT_EQ(payloadOf(twice), payloadOf(path));
}

} // namespace
