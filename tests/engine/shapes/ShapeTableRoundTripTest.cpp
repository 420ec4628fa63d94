// Tables written by saveTable read back identical, in every table format and record form,
// and the older record forms are read from hand-built files.

#include "ShapeTestSupport.h"

#include "engine/pack/LzoCodec.h"
#include "engine/shapes/MGL_ShapeTable.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/OpenFileCache.h"
#include "engine/shapes/ShapeRecordFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace shapetest;

namespace {

// Unwraps a map shape to its inner image and otherwise casts the shape itself; the result is null
// when the entry is neither, so callers assert on it before use.
MGL_Shape* imageOf(NYM_Shape* shape) {
    if (auto* map = dynamic_cast<NYM_MapShape*>(shape)) {
        return dynamic_cast<MGL_Shape*>(map->getInner());
    }
    return dynamic_cast<MGL_Shape*>(shape);
}

// ASSERT_ in this void helper returns only from the helper, so a size mismatch stops here and the
// span and pixel comparisons below never run on images of different sizes.
void expectSameImage(MGL_Shape& expected, MGL_Shape& actual) {
    ASSERT_EQ(expected.width(), actual.width());
    ASSERT_EQ(expected.height(), actual.height());
    EXPECT_EQ(expected.isRunForm(), actual.isRunForm());
    EXPECT_EQ(expected.isOpaque(), actual.isOpaque());
    EXPECT_EQ(expected.transparentValue(), actual.transparentValue());
    EXPECT_EQ(expected.transparentColor().value(), actual.transparentColor().value());
    // Run-form images are compared by their row and span data and packed pixels; only bitmap-form
    // images reach the pixel buffer and palette checks below.
    if (expected.isRunForm() != 0) {
        const MGL_RunData& a = expected.runs();
        const MGL_RunData& b = actual.runs();
        EXPECT_EQ(a.rowsToDraw, b.rowsToDraw);
        EXPECT_EQ(a.innerTransparency, b.innerTransparency);
        ASSERT_EQ(a.spans.size(), b.spans.size());
        for (std::size_t i = 0; i < a.spans.size(); ++i) {
            EXPECT_EQ(a.spans[i].start, b.spans[i].start);
            EXPECT_EQ(a.spans[i].length, b.spans[i].length);
            EXPECT_EQ(a.spans[i].hasTransparent, b.spans[i].hasTransparent);
        }
        EXPECT_EQ(a.pixels, b.pixels);
        return;
    }
    // A missing bitmap on the read side fails here, before the dereferences below.
    ASSERT_NE(actual.bitmap(), nullptr);
    EXPECT_EQ(expected.bitmap()->bytesPerLine, actual.bitmap()->bytesPerLine);
    EXPECT_EQ(*expected.bitmap()->pixels, *actual.bitmap()->pixels);
    // Equal palettes come from the pool, so they are the same block.
    EXPECT_EQ(expected.palette(), actual.palette());
}

// The two entries must agree on being map shapes; for map shapes the kind, the centre code and
// every edge code of each side are compared before the images.
void expectSameEntry(NYM_Shape* expected, NYM_Shape* actual) {
    ASSERT_NE(actual, nullptr);
    auto* expectedMap = dynamic_cast<NYM_MapShape*>(expected);
    auto* actualMap = dynamic_cast<NYM_MapShape*>(actual);
    ASSERT_EQ(expectedMap != nullptr, actualMap != nullptr);
    if (expectedMap != nullptr) {
        EXPECT_EQ(expectedMap->getKind(), actualMap->getKind());
        EXPECT_EQ(expectedMap->getCentreCode(), actualMap->getCentreCode());
        for (int side = 0; side < NYM_MapShape::kSideCount; ++side) {
            for (int i = 0; i < NYM_MapShape::kCellsPerSide; ++i) {
                EXPECT_EQ(expectedMap->getEdgeCode(side, i), actualMap->getEdgeCode(side, i));
            }
        }
    }
    expectSameImage(*imageOf(expected), *imageOf(actual));
}

// Wraps image in a map shape with codes derived from seed: kind seed, centre seed + 1, and each
// edge cell kImpassable when side * 3 + i + seed is even, so with seed 3, side 0 cell 0 is 0 and
// cell 1 is kImpassable.
NYM_MapShape* mapShape(MGL_Shape* image, int seed) {
    auto* shape = new NYM_MapShape(image);
    shape->setKind(seed);
    shape->setCentreCode(seed + 1);
    for (int side = 0; side < NYM_MapShape::kSideCount; ++side) {
        for (int i = 0; i < NYM_MapShape::kCellsPerSide; ++i) {
            shape->setEdgeCode(side, i,
                               (side * 3 + i + seed) % 2 == 0 ? NYM_MapShape::kImpassable : 0);
        }
    }
    return shape;
}

// Builds a shape with transparent index 0 and converts it to run form; EXPECT_EQ is used because
// ASSERT_ cannot appear in a function that returns a value.
MGL_Shape* runShape(int width, int height, int seed) {
    MGL_Shape* shape = makeShape(width, height, 0, seed);
    EXPECT_EQ(shape->convertToRuns(), 0);
    return shape;
}

// A table of map shapes and plain shapes, bitmap and run form, and one empty entry.
std::vector<NYM_Shape*> sampleShapes() {
    // Entry 2 is the 96 by 48 run-form map shape the first test draws, and entry 4 is the null
    // entry the readers must answer with nullptr.
    return {mapShape(makeShape(96, 48, 0), 3),
            makeShape(40, 30, MGL_Shape::kOpaque, 1),
            mapShape(runShape(96, 48, 2), 5),
            runShape(64, 120, 4),
            nullptr,
            mapShape(makeShape(17, 5, 0, 9), 0)};
}

// SetUp calls renderSurface so the graphics system is set up before any shape is built or drawn.
class ShapeTableRoundTrip : public ::testing::Test {
protected:
    void SetUp() override { renderSurface(); }
    WorkingDir dir;
};

} // namespace

TEST_F(ShapeTableRoundTrip, PictureTableReadsBackEveryShapeAndItsEntryData) {
    const std::vector<NYM_Shape*> shapes = sampleShapes();
    NYM_PicTable written(static_cast<int>(shapes.size()));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        written.setShape(static_cast<int>(i), shapes[i]);
        // The first byte of each entry's data is its index, which the read side checks to catch
        // entries read back in the wrong order.
        written.setEntryData(static_cast<int>(i), {static_cast<std::uint8_t>(i), 1, 2, 3});
    }
    ASSERT_EQ(written.saveTable("Tiles.ptb"), 1);

    OpenFileCache cache;
    NYM_PicTable read(&cache, "tiles.PTB"); // names resolve case-insensitively
    ASSERT_EQ(read.getCount(), static_cast<int>(shapes.size()));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.getEntryData(static_cast<int>(i))[0], i);
        if (shapes[i] == nullptr) {
            EXPECT_EQ(read.getShape(static_cast<int>(i)), nullptr);
        } else {
            EXPECT_FALSE(read.isLoaded(static_cast<int>(i))); // read on demand only
            expectSameEntry(shapes[i], read.getShape(static_cast<int>(i)));
        }
    }
    // Both draw the same pixels.
    KitSurface& surface = renderSurface();
    // Both grabs start from the same fill, so pixels the shape leaves untouched compare equal and
    // only drawn pixels can differ.
    clear(surface, 0x1234);
    shapes[2]->draw(10, 10);
    const auto expected = grab(surface, 10, 10, 96, 48);
    clear(surface, 0x1234);
    read.getShape(2)->draw(10, 10);
    EXPECT_EQ(grab(surface, 10, 10, 96, 48), expected);
}

TEST_F(ShapeTableRoundTrip, ResavingATableKeepsShapesNotYetRead) {
    NYM_PicTable first(2);
    first.setShape(0, makeShape(20, 10, 0));
    first.setShape(1, mapShape(makeShape(30, 12, 0, 7), 2));
    ASSERT_EQ(first.saveTable("a.ptb"), 1);

    OpenFileCache cache;
    {
        // Only entry 0 is read before saving over the same file, so the save has to take entry 1
        // from the file it replaces; the block ends reopened before the file is opened again.
        NYM_PicTable reopened(&cache, "a.ptb");
        reopened.getShape(0); // entry 1 stays on disk until the save
        ASSERT_EQ(reopened.saveTable("a.ptb"), 1);
    }
    NYM_PicTable again(&cache, "a.ptb");
    // first still holds the shapes it was built with, so they serve as the expected values.
    expectSameEntry(first.getShape(0), again.getShape(0));
    expectSameEntry(first.getShape(1), again.getShape(1));
}

TEST_F(ShapeTableRoundTrip, PlainAndCompressedShapeTablesReadBackIdentical) {
    // The writer below is chosen by a case-sensitive search for ".stb", so "tiles.Stb" is written
    // compressed like "tiles.cst", and only "tiles.stb" is written plain.
    for (const char* name : {"tiles.stb", "tiles.cst", "tiles.Stb"}) {
        SCOPED_TRACE(name);
        // Each pass builds its own sample shapes for its own table.
        const std::vector<NYM_Shape*> shapes = sampleShapes();
        MGL_ShapeTable written(0);
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            written.setShape(static_cast<int>(i), shapes[i]);
        }
        const bool plain = std::strstr(name, ".stb") != nullptr;
        ASSERT_EQ(plain ? written.saveTable(name) : written.saveTableCompressed(name), 1);

        // The reader gets only the name, so it must pick plain or compressed from the extension
        // alone.
        MGL_ShapeTable read(name);
        ASSERT_EQ(read.getCount(), static_cast<int>(shapes.size()));
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (shapes[i] == nullptr) {
                EXPECT_EQ(read.getShape(static_cast<int>(i)), nullptr);
            } else {
                expectSameEntry(shapes[i], read.getShape(static_cast<int>(i)));
            }
        }
    }
}

TEST_F(ShapeTableRoundTrip, MixedCaseStbExtensionIsReadAsCompressed) {
    MGL_ShapeTable written(0);
    written.setShape(0, makeShape(8, 8, 0));
    ASSERT_EQ(written.saveTable("plain.Stb"), 1); // plain bytes under a name that means packed
    // Reading the plain bytes as packed yields nothing: the count is 0 and entry 0 is null.
    MGL_ShapeTable read("plain.Stb");
    EXPECT_EQ(read.getCount(), 0);
    EXPECT_EQ(read.getShape(0), nullptr);
}

TEST_F(ShapeTableRoundTrip, ClearingTheLastEntryShrinksAShapeTable) {
    MGL_ShapeTable table(0);
    table.setShape(0, makeShape(4, 4, 0));
    // Setting index 3 on a one-entry table leaves entries 1 and 2 empty.
    table.setShape(3, makeShape(4, 4, 0));
    NYM_Shape* last = table.getShape(3);
    table.setShape(3, nullptr);
    // The test frees the cleared shape itself.
    delete last;
    // With entry 3 cleared the trailing empty entries go, leaving count 1, and index 1 becomes the
    // first empty slot.
    EXPECT_EQ(table.getCount(), 1);
    EXPECT_EQ(table.firstFreeIndex(), 1);
}

TEST_F(ShapeTableRoundTrip, MapShapeRecordSizeAddsSixtyToItsImage) {
    NYM_MapShape shape(makeShape(20, 50, 0)); // 24 + 1028 + 1000 + 4 bytes of image
    // The image is 24 + 1028 + 1000 + 4 = 2056 bytes, the 1000 being 20 * 50 pixels; the map
    // record adds 60, giving 2116.
    EXPECT_EQ(shape.getInner()->serializedSize(), 2056);
    EXPECT_EQ(shape.serializedSize(), 2116);
}

// ---- older record forms, built by hand -------------------------------------------------

namespace {

constexpr int kOldWidth = 6;
constexpr int kOldHeight = 3;

std::vector<std::uint8_t> oldPixels() {
    // Eighteen indexes cycling 0, 1, 2, 3, so the read-back buffer shows any reordering or loss.
    std::vector<std::uint8_t> pixels(kOldWidth * kOldHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(i % 4);
    }
    return pixels;
}

// Bitmap body after the transparent value: header, no pixel format, palette, pixels.
Bytes bitmapRest() {
    Bytes body;
    body.word(kOldWidth).word(kOldHeight).word(8).word(kOldWidth).word(0).word(0).word(0);
    body.word(0).word(1).raw(testPalette()).word(1).raw(oldPixels());
    return body;
}

Bytes packed(const Bytes& body) {
    const unsigned char* data = nullptr;
    std::size_t length = 0;
    // The packer hands back its output through data and length; EXPECT_TRUE is used because this
    // helper returns a value.
    EXPECT_TRUE(LzoCodec::pack(body.data.data(), body.size(), &data, &length));
    Bytes out;
    // A packed body is written as the packed magic word, the packed length, then the packed bytes.
    out.word(ShapeRecordFormat::kPackedMagic).word(static_cast<std::int64_t>(length));
    out.raw(std::vector<std::uint8_t>(data, data + length));
    return out;
}

// A one-entry picture table holding `record` under `kind`.
void savePictureTable(const std::string& name, int kind, const Bytes& record) {
    Bytes file;
    // The second word, 1 here, is the entry count, as the gaps test shows with 2; kind is written
    // just before the record.
    file.word(1).word(1).word(28).zeros(16).word(kind).raw(record.data);
    file.save(name);
}

// One hand-built record, the kind it is filed under, and the run-form and opaque values the reader
// must report; what names the case in the failure trace.
struct OldForm {
    const char* what;
    int kind;
    Bytes record;
    bool runForm;
    int opaque;
};

std::vector<OldForm> oldForms() {
    std::vector<OldForm> forms;
    {
        Bytes r; // first word 1: opaque flag of an unpacked bitmap record
        r.word(1).word(0).raw(bitmapRest().data);
        forms.push_back({"unpacked opaque bitmap without version", 1, r, false, 1});
    }
    {
        Bytes body; // first word 0: transparent, packed body
        body.word(0).raw(bitmapRest().data);
        Bytes r;
        r.word(0).raw(packed(body).data);
        forms.push_back({"packed bitmap without version", 1, r, false, 0});
    }
    {
        Bytes r; // version 10 bitmap whose body is stored unpacked
        r.word(10).word(0).word(0).word(0).raw(bitmapRest().data);
        forms.push_back({"version 10 unpacked bitmap", 1, r, false, 0});
    }
    {
        Bytes r; // version 10 run form stored unpacked: the width stands where the magic would
        r.word(10).word(1).word(kOldWidth).word(kOldHeight).word(1).word(0).word(0xF81F);
        r.word(kOldHeight).word(7);
        r.word(-1).word(0).word(0).word(1).word(4).word(1).word(0).word(3).word(0);
        // Seven 16-bit pixels written low byte first; the second is the value the test expects
        // unchanged at runs().pixels[1].
        for (std::uint16_t p : {0x1111, 0xF81F, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666}) {
            r.raw({static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8)});
        }
        forms.push_back({"version 10 unpacked run form", 1, r, true, 0});
    }
    {
        Bytes r; // map shape without version word: kind first, twelve codes, no centre code
        // Kind 4, then twelve codes alternating 6 and 0, which the test reads back as side A cells
        // 0 and 1.
        r.word(4);
        for (int i = 0; i < 12; ++i) {
            r.word(i % 2 == 0 ? 6 : 0);
        }
        r.word(1).word(0).raw(bitmapRest().data);
        forms.push_back({"map shape without version", 2, r, false, 1});
    }
    return forms;
}

} // namespace

TEST_F(ShapeTableRoundTrip, OlderRecordFormsAreRead) {
    for (const OldForm& form : oldForms()) {
        SCOPED_TRACE(form.what);
        // Each pass overwrites old.ptb and opens it through a new cache.
        savePictureTable("old.ptb", form.kind, form.record);
        OpenFileCache cache;
        NYM_PicTable table(&cache, "old.ptb");
        NYM_Shape* shape = table.getShape(0);
        ASSERT_NE(shape, nullptr);
        MGL_Shape* image = imageOf(shape);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), kOldWidth);
        EXPECT_EQ(image->isRunForm(), form.runForm ? 1 : 0);
        EXPECT_EQ(image->isOpaque(), form.opaque);
        // Run-form records are checked by height, one raw pixel and the transparency of two
        // points; bitmap records by their whole pixel buffer.
        if (form.runForm) {
            EXPECT_EQ(image->height(), kOldHeight);
            EXPECT_EQ(image->runs().pixels[1], 0xF81F); // no pixel conversion for old bodies
            EXPECT_EQ(image->isTransparentAt(2, 1), 1);
            EXPECT_EQ(image->isTransparentAt(0, 0), 0);
        } else {
            EXPECT_EQ(*image->bitmap()->pixels, oldPixels());
        }
        // Only the map shape form reaches these checks; its missing centre code reads back as 0.
        if (auto* map = dynamic_cast<NYM_MapShape*>(shape)) {
            EXPECT_EQ(map->getKind(), 4);
            EXPECT_EQ(map->getEdgeCode(NYM_MapShape::kSideA, 0), 6);
            EXPECT_EQ(map->getEdgeCode(NYM_MapShape::kSideA, 1), 0);
            EXPECT_EQ(map->getCentreCode(), 0);
        }
    }
}

TEST_F(ShapeTableRoundTrip, EntriesWithoutRecordsOrWithUnknownKindsYieldNoShape) {
    Bytes file;
    // Two entries, the count checked below, neither of which yields a shape.
    file.word(1).word(2).word(0).zeros(16).word(48).zeros(16).word(3).word(1);
    file.save("gaps.ptb");
    OpenFileCache cache;
    NYM_PicTable table(&cache, "gaps.ptb");
    EXPECT_EQ(table.getCount(), 2);
    EXPECT_EQ(table.getShape(0), nullptr);
    EXPECT_EQ(table.getShape(1), nullptr);
    // Index 2 lies past the count and also yields null.
    EXPECT_EQ(table.getShape(2), nullptr);
}
