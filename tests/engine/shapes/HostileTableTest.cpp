// Damaged and hostile picture tables: every bad count, offset, length or size yields no
// shape with one trace line, never a crash or a read outside the file.

#include "ShapeTestSupport.h"

#include "engine/pack/CompressedFile.h"
#include "engine/pack/LzoCodec.h"
#include "engine/shapes/MGL_ShapeTable.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/OpenFileCache.h"
#include "engine/shapes/ShapeRecordFormat.h"

#include <gtest/gtest.h>

#include <functional>

using namespace shapetest;

namespace {

// Defaults describe a consistent 4 x 2 bitmap at 8 bits, with 4 bytes per line and 4 * 2 = 8 pixel
// bytes. Each hostile case overrides a field or two so that one check fails.
struct BitmapFields {
    std::int64_t width = 4;
    std::int64_t height = 2;
    std::int64_t depth = 8;
    std::int64_t bytesPerLine = 4;
    std::size_t pixelBytes = 8;
};

// Version 10 bitmap record with its body stored unpacked.
Bytes bitmapRecord(const BitmapFields& f) {
    // Fields are written in the order the reader takes them, followed by pixelBytes zero bytes.
    // Raising height without raising pixelBytes leaves rows missing: height 3000 at 4 bytes per
    // line needs 12000 pixel bytes but finds 8.
    Bytes r;
    r.word(10).word(0).word(0).word(0); // version, form, opaque flag, transparent value
    r.word(f.width).word(f.height).word(f.depth).word(f.bytesPerLine).zeros(12);
    r.word(0).word(0).word(1).zeros(f.pixelBytes);
    return r;
}

// Defaults make a consistent 4 x 2 run record. rowsToDraw equals height, and the span lengths 4
// and 1 add up to pixelCount 5, so changing any one of these trips its own check.
struct RunFields {
    std::int64_t width = 4;
    std::int64_t height = 2;
    std::int64_t rowsToDraw = 2;
    std::int64_t pixelCount = 5;
    std::vector<std::int64_t> spans = {0, 4, 0, 1, 1, 0};
    std::size_t pixelBytes = 10;
};

// Version 10 run record with its body stored unpacked.
Bytes runRecord(const RunFields& f) {
    Bytes r;
    // Form word 1 marks the run form, where bitmapRecord writes 0. The spans are written as given,
    // with no count of their own.
    r.word(10).word(1).word(f.width).word(f.height).word(0).word(0).word(0);
    r.word(f.rowsToDraw).word(f.pixelCount);
    for (std::int64_t v : f.spans) {
        r.word(v);
    }
    r.zeros(f.pixelBytes);
    return r;
}

// Packs bodyBytes zero bytes and stores them behind the packed marker. declaredLength, when given,
// replaces the true packed length, so the length checks can be hit without data that big. Zeros
// pack small, so 700000 of them make a short record whose unpacked size still exceeds 600000.
Bytes packedBitmapRecord(std::size_t bodyBytes, std::int64_t declaredLength = -1) {
    std::vector<std::uint8_t> body(bodyBytes, 0);
    const unsigned char* data = nullptr;
    std::size_t length = 0;
    EXPECT_TRUE(LzoCodec::pack(body.data(), body.size(), &data, &length));
    Bytes r;
    r.word(10).word(0).word(0).word(ShapeRecordFormat::kPackedMagic);
    r.word(declaredLength >= 0 ? declaredLength : static_cast<std::int64_t>(length));
    r.raw(std::vector<std::uint8_t>(data, data + length));
    return r;
}

// Builds a file of one entry whose index points at `offset`, with the kind word before the record.
// The default 28 is the offset every good case uses; 4 points back into the index and 100000
// beyond the end.
Bytes oneEntryTable(int kind, const Bytes& record, std::int64_t offset = 28) {
    Bytes file;
    file.word(1).word(1).word(offset).zeros(16).word(kind).raw(record.data);
    return file;
}

// The file comes from a factory, so each case writes fresh bytes. The trace is a substring to
// find, not the whole line.
struct HostileCase {
    const char* what;
    std::function<Bytes()> file;
    const char* trace; // expected in the one trace line
};

std::vector<HostileCase> hostileCases() {
    return {
        {"entry count beyond the file",
         [] { return Bytes().word(1).word(0x7FFFFFFF).word(28).zeros(16); }, "damaged"},
        {"negative entry count", [] { return Bytes().word(1).word(-5); }, "damaged"},
        {"header cut short",
         [] {
             // Only two bytes follow the first word, so the entry count itself is incomplete.
             return Bytes().word(1).raw({1, 0});
         },
         "damaged"},
        {"offset beyond the file", [] { return oneEntryTable(1, bitmapRecord({}), 100000); },
         "outside the file"},
        {"offset inside the index", [] { return oneEntryTable(1, bitmapRecord({}), 4); },
         "outside the file"},
        {"record cut short", [] { return oneEntryTable(1, Bytes().word(10)); }, "form"},
        {"negative width", [] { return oneEntryTable(1, bitmapRecord({.width = -4})); },
         "width or height"},
        {"huge height", [] { return oneEntryTable(1, bitmapRecord({.height = 0x40000000})); },
         "width or height"},
        {"bytes per line below the width",
         [] { return oneEntryTable(1, bitmapRecord({.bytesPerLine = 2, .pixelBytes = 4})); },
         "bytes per line"},
        {"pixels beyond the file",
         [] { return oneEntryTable(1, bitmapRecord({.height = 3000, .pixelBytes = 8})); },
         "past the end"},
        {"depth other than 8 bits", [] { return oneEntryTable(1, bitmapRecord({.depth = 16})); },
         "depth"},
        {"packed length beyond 400000",
         [] { return oneEntryTable(1, packedBitmapRecord(64, 400001)); }, "400000"},
        {"packed data beyond the file",
         [] { return oneEntryTable(1, packedBitmapRecord(64, 5000)); }, "past the end"},
        {"data unpacking beyond 600000",
         [] { return oneEntryTable(1, packedBitmapRecord(700000)); }, "600000"},
        {"damaged packed data",
         [] {
             // The record declares 8 bytes of data, all 0xFF, so the length checks pass and only
             // the unpacking can refuse it.
             Bytes r;
             r.word(10).word(0).word(0).word(ShapeRecordFormat::kPackedMagic).word(8);
             r.raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
             return oneEntryTable(1, r);
         },
         "damaged packed data"},
        {"run outside the width",
         [] {
             // Only the first span value differs from the valid default, 2 instead of 0. The
             // expected trace shows that the width check refuses it.
             return oneEntryTable(1, runRecord({.spans = {2, 4, 0, 1, 1, 0}}));
         },
         "outside the shape's width"},
        {"runs not adding up to the pixel count",
         [] { return oneEntryTable(1, runRecord({.pixelCount = 4})); }, "add up"},
        {"rows to draw beyond the height",
         [] { return oneEntryTable(1, runRecord({.rowsToDraw = 3})); }, "rows to draw"},
        {"row records beyond the file",
         [] { return oneEntryTable(1, runRecord({.height = 30000})); }, "past the end"},
        {"pixel count beyond the file",
         [] { return oneEntryTable(1, runRecord({.pixelCount = 0x7FFFFFFF, .pixelBytes = 0})); },
         "past the end"},
        {"map shape cut inside its codes",
         [] { return oneEntryTable(2, Bytes().word(10).word(0).word(6)); }, "damaged"},
    };
}

// renderSurface() runs before any table is opened. dir is held for each whole test, which writes
// and reads its files by relative name.
class HostileTables : public ::testing::Test {
protected:
    void SetUp() override { renderSurface(); }
    WorkingDir dir;
};

} // namespace

TEST_F(HostileTables, EachDamageYieldsNoShapeAndOneTraceLine) {
    // Each case saves its file afresh and reads it through a new cache and table, so nothing one
    // case opened carries into the next.
    for (const HostileCase& hostile : hostileCases()) {
        SCOPED_TRACE(hostile.what);
        hostile.file().save("bad.ptb");
        OpenFileCache cache;
        ::testing::internal::CaptureStdout();
        NYM_PicTable table(&cache, "bad.ptb");
        EXPECT_EQ(table.getShape(0), nullptr);
        EXPECT_EQ(table.getShape(0), nullptr); // reported once, not read again
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find(hostile.trace), std::string::npos) << output;
        // A second report from the repeated getShape(0) would push the newline count past two.
        const auto lines = std::count(output.begin(), output.end(), '\n');
        EXPECT_LE(lines, 2) << output; // the reason, and the entry that yields no shape
    }
}

TEST_F(HostileTables, EveryTruncationAndByteDamageOfAGoodTableIsSurvived) {
    // The good table holds a transparent bitmap, a map shape converted to runs and an opaque
    // shape, so the damage reaches each record kind.
    NYM_PicTable good(3);
    good.setShape(0, makeShape(24, 12, 0));
    auto* tile = new NYM_MapShape(makeShape(16, 8, 0, 3));
    tile->convertToRuns();
    good.setShape(1, tile);
    good.setShape(2, makeShape(9, 9, MGL_Shape::kOpaque));
    ASSERT_EQ(good.saveTable("good.ptb"), 1);
    const std::vector<std::uint8_t> original = readFile("good.ptb");

    // Any shape that still loads is drawn, converted to runs and drawn again at (-5, 470). Damaged
    // data therefore passes through both draw paths and the conversion, and the test passes by not
    // crashing.
    auto exercise = [](const std::vector<std::uint8_t>& bytes) {
        Bytes file;
        file.raw(bytes).save("damaged.ptb");
        OpenFileCache cache;
        NYM_PicTable table(&cache, "damaged.ptb");
        for (int i = 0; i < table.getCount(); ++i) {
            if (NYM_Shape* shape = table.getShape(i)) {
                shape->drawTransparent(3, 3);
                shape->convertToRuns();
                shape->drawTransparent(-5, 470);
            }
        }
    };
    ::testing::internal::CaptureStdout();
    // Every length below 120 is tried, then steps of 41: 120, 161, 202 and so on. The full length
    // itself is not tried.
    for (std::size_t length = 0; length < original.size(); length += length < 120 ? 1 : 41) {
        exercise(std::vector<std::uint8_t>(original.begin(), original.begin() + length));
    }
    // Each byte below 120, and every 31st after that, is set to 0x00 and then to 0xFF, each time
    // on a fresh copy.
    for (std::size_t at = 0; at < original.size(); at += at < 120 ? 1 : 31) {
        for (std::uint8_t value : {0x00, 0xFF}) {
            std::vector<std::uint8_t> damaged = original;
            damaged[at] = value;
            exercise(damaged);
        }
    }
    ::testing::internal::GetCapturedStdout();
}

TEST_F(HostileTables, DamagedPlainShapeTableKeepsTheEntriesBeforeTheDamage) {
    Bytes file;
    // Entries stand back to back with no offsets. The middle record has depth 4, which the reader
    // refuses.
    file.word(3).word(1).raw(bitmapRecord({}).data).word(1).raw(bitmapRecord({.depth = 4}).data);
    file.word(1).raw(bitmapRecord({}).data);
    file.save("bad.stb");
    ::testing::internal::CaptureStdout();
    MGL_ShapeTable table("bad.stb");
    EXPECT_EQ(table.getCount(), 3);
    EXPECT_NE(table.getShape(0), nullptr);
    EXPECT_EQ(table.getShape(1), nullptr);
    EXPECT_EQ(table.getShape(2), nullptr); // its position in the file is unknown
    ::testing::internal::GetCapturedStdout();
}

TEST_F(HostileTables, ShapeTooLargeForAPackedRecordIsSavedWithoutARecord) {
    NYM_PicTable table(2);
    // The picture is 1000 x 700 = 700000 bytes, over the 600000 limit. Multiplying by 2654435761
    // and shifting by 13 spreads the values, so the noise has no long runs.
    std::vector<std::uint8_t> noise(1000 * 700);
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    }
    auto* huge = new MGL_Shape();
    const auto palette = testPalette();
    ASSERT_EQ(huge->setPicture(1000, 700, noise.data(), palette.data(), 0), 1);
    table.setShape(0, huge);
    table.setShape(1, makeShape(8, 8, 0));
    ::testing::internal::CaptureStdout();
    // Saving the whole table still returns 1; the oversized entry is only reported, with 600000 in
    // the message.
    ASSERT_EQ(table.saveTable("big.ptb"), 1);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("600000"), std::string::npos) << output;

    OpenFileCache cache;
    NYM_PicTable read(&cache, "big.ptb");
    EXPECT_EQ(read.getShape(0), nullptr);
    ASSERT_NE(read.getShape(1), nullptr);
    EXPECT_EQ(read.getShape(1)->width(), 8);
}

// A read past the data is told in the compressed file's own words, even where the table
// checks a length before reading.
TEST_F(HostileTables, DamagedCompressedShapeTablesYieldNoShapes) {
    struct Case {
        const char* what;
        Bytes contents;
        int count;
        const char* trace;
    };
    const char* const overrun = "ERROR - cRead reads beyond end of buffer!\n";
    Bytes huge;
    // An entry count of 0x10000000 with nothing behind it. The table ends with count 0 rather than
    // making entries.
    huge.word(0x10000000).word(1);
    Bytes runOutside; // a C run record whose row lies outside its width
    // The row part differs from shortPixels' row part in one word, 3 in place of 0, and in
    // carrying 8 pixel bytes. Only this record is refused by the width check.
    runOutside.word(2).word(1).word(10).word(1).word(4).word(1).word(0).word(0).word(0);
    runOutside.word(1).word(4).word(3).word(4).word(0).zeros(8);
    Bytes truncated; // a C bitmap record that ends inside its header
    truncated.word(1).word(1).word(10).word(0).word(0).word(0).word(8);
    Bytes shortPixels; // a C run record of 4 pixels holding only one
    shortPixels.word(1).word(1).word(10).word(1).word(4).word(1).word(0).word(0).word(0);
    shortPixels.word(1).word(4).word(0).word(4).word(0).zeros(2);
    const Case cases[] = {
        {"entry count beyond the data", huge, 0, overrun},
        {"run outside its width", runOutside, 2, "outside the shape's width"},
        {"record cut short", truncated, 1, overrun},
        {"run pixels beyond the data", shortPixels, 1, overrun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The contents are written through CompressedFile and flushed packed to bad.cst.
        // compressAndFlush must return 1 before the table opens the file.
        CompressedFile file(static_cast<int>(c.contents.size()));
        ASSERT_TRUE(file.cWrite(c.contents.data.data(), static_cast<int>(c.contents.size())));
        ASSERT_EQ(file.compressAndFlush("bad.cst"), 1);
        ::testing::internal::CaptureStdout();
        MGL_ShapeTable table("bad.cst");
        // The count read from the first word is kept even when every entry fails.
        EXPECT_EQ(table.getCount(), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(table.getShape(i), nullptr);
        }
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find(c.trace), std::string::npos) << output;
    }
}
