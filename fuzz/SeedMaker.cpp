// Writes the small seed inputs of the binary readers from a demo data tree, through the
// project's own writers: single-entry picture and shape tables, compressed shape records,
// imploded streams. The text readers' seeds are plain files of the tree (see fuzz/README).
//   fuzz_seed_maker DATA_TREE CORPUS_ROOT

#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/pack/CompressedFile.h"
#include "engine/pack/PKCompress.h"
#include "engine/shapes/MGL_ShapeTable.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"
#include "engine/shapes/OpenFileCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each seed table holds the shapes from `first` onward, two of them.
constexpr int kShapesPerTable = 2;
// These leading bytes of the unpacked compressed table are cut off, so the shape_record seed
// starts at the first record.
constexpr std::size_t kCountWordBytes = 4;

// A file that cannot be read gives an empty vector.
std::vector<char> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parent folders are made first; if the file cannot be opened, nothing is written.
void writeBytes(const fs::path& path, const char* bytes, std::size_t length) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes, static_cast<std::streamsize>(length));
}

// Tables of the first shapes of one demo picture table: a picture table, a plain shape table,
// and the records of a compressed one.
void tableSeeds(const fs::path& table, const fs::path& corpus, int first) {
    // The source table is read through the shared table cache.
    NYM_PicTable source(&OpenFileCache::tableCache(), table.string().c_str());
    const std::string stem = table.stem().string() + "-" + std::to_string(first);
    NYM_PicTable picture(kShapesPerTable);
    MGL_ShapeTable shapes(0);
    for (int i = 0; i < kShapesPerTable; ++i) {
        NYM_Shape* shape = source.getShape(first + i);
        // A missing shape leaves that entry empty in both tables.
        if (shape == nullptr)
            continue;
        picture.setShape(i, shape);
        picture.setEntryData(i, source.getEntryData(first + i));
        shapes.setShape(i, shape);
    }
    const fs::path ptb = corpus / "ptb" / (stem + ".ptb");
    const fs::path stb = corpus / "stb" / (stem + ".stb");
    const fs::path packed = corpus / "lzo" / (stem + ".ctb");
    // The folders exist before the tables' own save calls write into them.
    fs::create_directories(ptb.parent_path());
    fs::create_directories(stb.parent_path());
    fs::create_directories(packed.parent_path());
    picture.saveTable(ptb.string().c_str());
    shapes.saveTable(stb.string().c_str());
    shapes.saveTableCompressed(packed.string().c_str());
    // The compressed table just written is read back to get its unpacked image. A record seed is
    // written only when that image holds more than the leading word.
    CompressedFile unpacked(packed.string());
    if (unpacked.isValid() && unpacked.getSize() > static_cast<int>(kCountWordBytes)) {
        writeBytes(corpus / "shape_record" / (stem + ".rec"),
                   reinterpret_cast<const char*>(unpacked.getBuffer()) + kCountWordBytes,
                   static_cast<std::size_t>(unpacked.getSize()) - kCountWordBytes);
    }
    // The shapes belong to the source table.
    for (int i = 0; i < kShapesPerTable; ++i) {
        // Both tables let go of the entries before they are destroyed at the end of this function.
        picture.setShape(i, nullptr);
        shapes.releaseOwnership();
    }
}

void explodeSeeds(const fs::path& tree, const fs::path& corpus) {
    const std::vector<char> text = bytesOf(tree / "support" / "strings.txt");
    // Three prefixes of the strings file are packed. A shorter file is packed whole, because of
    // the min below.
    for (std::size_t length : {std::size_t(40), std::size_t(600), std::size_t(2000)}) {
        PKCompress packer;
        std::uint32_t crc = 0;
        int packedLength = 0;
        int inputLength = static_cast<int>(std::min(length, text.size()));
        const char* packed = packer.compressString(text.data(), &crc, &packedLength, &inputLength);
        // A prefix is kept as a seed only when packing made it smaller.
        if (packedLength < inputLength)
            writeBytes(corpus / "explode" / ("strings-" + std::to_string(length) + ".imp"), packed,
                       static_cast<std::size_t>(packedLength));
    }
}

} // namespace

int main(int argc, char** argv) {
    // The exit status is 0 only when exactly one argument was given; otherwise it is 2.
    if (argc != 3 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr,
                     "usage: %s DATA_TREE CORPUS_ROOT\n"
                     "Writes seed inputs for the binary readers' fuzzers.\n",
                     argv[0]);
        return argc == 2 ? 0 : 2;
    }
    const fs::path tree = argv[1];
    const fs::path corpus = argv[2];
    // The writers' trace lines on stdout are dropped. If the redirection fails, nothing is
    // written.
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        return 2;
    // Graphics system 0 is set up and selected before any table builds shapes.
    MGL_GraphicsSystem::instance(0).initOwnWindow(640, 480);
    selectGraphicsSystem(0);
    tableSeeds(tree / "Pshapes" / "Misc" / "colored.ptb", corpus, 0);
    tableSeeds(tree / "Pshapes" / "Misc" / "treasure.ptb", corpus, 0);
    // This table's seed starts at entry 12, not at 0.
    tableSeeds(tree / "Pshapes" / "Wrld" / "grassdirt.ptb", corpus, 12);
    tableSeeds(tree / "Pshapes" / "Npc" / "npc0000.ptb", corpus, 0);
    explodeSeeds(tree, corpus);
    return 0;
}
