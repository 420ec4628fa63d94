/*
 * Writes the demo data tree under an output folder: support files, terrain rules, the monster
 * table, a sample NPC picture, then one picture table per tile set and per NPC table. The picture
 * tables are painted and written by a pool of threads that claim jobs from a shared atomic
 * counter, while progress reports and the first error pass through one mutex. generateOnce wraps
 * generate, so an existing finished tree is reused and a new one is built in a scratch folder
 * before being moved into place.
 */
#include "tools/datagen/DataTreeGenerator.h"

#include "editor/catalogue/TileCatalogue.h"
#include "engine/base/DataPath.h"
#include "engine/shapes/MGL_Shape.h"
#include "tools/datagen/DemoPalette.h"
#include "tools/datagen/FigurePainter.h"
#include "tools/datagen/MonsterTableWriter.h"
#include "tools/datagen/PictureTableWriter.h"
#include "tools/datagen/SupportFilesWriter.h"
#include "tools/datagen/TerrainRulesWriter.h"
#include "tools/datagen/TileSetPlan.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* npcPictureName = "Misc/npc03.pcx";
constexpr int npcPictureFigures = 8;

struct Job {
    int tileSet = -1; // a tile set, or
    int npc = -1;     // an NPC table
};

// Joins outDir with the tree name after DataPath::toNative converts it to a native path.
std::string underOut(const std::string& outDir, const std::string& treeName) {
    return (fs::path(outDir) / DataPath::toNative(treeName)).string();
}

// Places 8 figures (indexes 0, 5, up to 35) side by side in one row-major 8-bit buffer and saves
// it as a PCX through MGL_Shape with the demo palette; returns false if setPicture fails or
// savePCX returns non-zero.
bool writeNpcPicture(const std::string& outDir, std::uint32_t seed) {
    // A line-up of figures, so the picture is worth opening; what the editor takes from
    // it is its palette.
    const Noise noise(seed + 3);
    const int w = FigurePainter::width * npcPictureFigures, h = FigurePainter::height;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h, 0);
    for (int f = 0; f < npcPictureFigures; ++f) {
        const Picture p =
            FigurePainter::figure(noise, f * 5, FigurePainter::framesPerAnimation).picture;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < FigurePainter::width; ++x)
                pixels[y * w + f * FigurePainter::width + x] = p.at(x, y);
    }
    MGL_Shape shape;
    const auto palette = DemoPalette::bgra();
    if (!shape.setPicture(w, h, pixels.data(), palette.data(), DemoPalette::transparentIndex))
        return false;
    const std::string path =
        (fs::path(outDir) / TileCatalogue::shapeBasePath / npcPictureName).string();
    return shape.savePCX(path.c_str()) == 0;
}

} // namespace

std::string DataTreeGenerator::tileSetFile(const std::string& outDir, int tileSet) {
    return underOut(outDir, TileCatalogue::shapeTablePath(tileSet));
}

std::string DataTreeGenerator::npcTableFile(const std::string& outDir, int npc) {
    return underOut(outDir, TileCatalogue::shapeTablePath(TileCatalogue::firstNpcTable + npc));
}

// The config file under support marks a finished tree, so a repeat call returns at once. Otherwise
// the tree is built in a sibling folder named after this process id, so concurrent processes never
// write into the same folder.
bool DataTreeGenerator::generateOnce(const Options& options, std::string& error) {
    const fs::path root(options.outDir);
    if (fs::exists(root / "support" / "korrin.cfg"))
        return true;
    Options scratchOptions = options;
    const fs::path scratch = root.string() + "-tmp-" + std::to_string(getpid());
    scratchOptions.outDir = scratch.string();
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    const bool generated = generate(scratchOptions, error);
    // Another process may have put its tree in place first; theirs is as good as ours.
    if (generated)
        fs::rename(scratch, root, ignored);
    // The rename's error is ignored, so if it fails the scratch tree is deleted here and the
    // result still follows generate alone; after a successful rename nothing is left to remove.
    fs::remove_all(scratch, ignored);
    return generated;
}

bool DataTreeGenerator::generate(const Options& options, std::string& error) {
    const std::vector<int> plan = TileSetPlan::tileSets();
    // Every requested tile set must be in the plan; an empty list means the whole plan, used
    // below.
    for (int t : options.tileSets)
        if (std::find(plan.begin(), plan.end(), t) == plan.end()) {
            error = "tile set " + std::to_string(t) + " is not part of the demo tree";
            return false;
        }
    const fs::path out(options.outDir);
    std::error_code ec;
    for (const char* dir :
         {"support", "table", "Maps", "Pshapes/Wrld", "Pshapes/Misc", "Pshapes/Npc"})
        fs::create_directories(out / dir, ec);
    if (ec) {
        error = "cannot create folders under " + options.outDir + ": " + ec.message();
        return false;
    }
    // The support writers run in order and stop at the first failure, which has already set error.
    if (!SupportFilesWriter::writeConfig(options.outDir, error) ||
        !SupportFilesWriter::copyNamedColours(options.outDir, error) ||
        !SupportFilesWriter::writeFonts(options.outDir, error) ||
        !SupportFilesWriter::writeStringTable(options.outDir, error) ||
        !TerrainRulesWriter::write(options.outDir, options.tileSets, error))
        return false;
    if (!MonsterTableWriter::write((out / "table" / "mon95.dat").string(), options.seed)) {
        error = "cannot write table/mon95.dat";
        return false;
    }
    if (!writeNpcPicture(options.outDir, options.seed)) {
        error = std::string("cannot write Pshapes/") + npcPictureName;
        return false;
    }

    std::vector<Job> jobs;
    for (int t : options.tileSets.empty() ? TileSetPlan::tileSets() : options.tileSets)
        jobs.push_back({t, -1});
    for (int n = 0; n < options.npcCount; ++n)
        jobs.push_back({-1, n});
    // Adds the last NPC table only when the range 0 to npcCount - 1 does not already include it.
    if (options.lastNpcTable && options.npcCount <= lastNpc)
        jobs.push_back({-1, lastNpc});
    // Heavy tables first, so the two workers finish together.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        // true sorts before false, and the stable sort keeps the earlier order inside each group;
        // NPC jobs carry tileSet -1.
        return TileSetPlan::hasAllHouseBlocks(a.tileSet) >
               TileSetPlan::hasAllHouseBlocks(b.tileSet);
    });

    std::atomic<size_t> next{0};
    std::atomic<int> done{0};
    std::mutex reportLock;
    std::string firstError;
    auto worker = [&] {
        // Each increment of next hands out one job index, so no job runs twice, and a thread stops
        // once the index passes the end.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            std::vector<ShapeArt> shapes;
            std::string path, name;
            if (job.tileSet >= 0) {
                shapes = TileSetPlan::paint(job.tileSet, options.seed);
                path = tileSetFile(options.outDir, job.tileSet);
                name = TileCatalogue::shapeTablePath(job.tileSet);
            } else {
                shapes = FigurePainter::npcFrames(Noise(options.seed * 31u + job.npc), job.npc);
                path = npcTableFile(options.outDir, job.npc);
                name = TileCatalogue::shapeTablePath(TileCatalogue::firstNpcTable + job.npc);
            }
            const bool painted = !shapes.empty();
            const bool ok = painted && PictureTableWriter::write(path, shapes);
            std::lock_guard<std::mutex> lock(reportLock);
            // The lock covers firstError, the done count and the progress callback, so callbacks
            // never overlap. A failure does not stop other jobs, and only the first error is kept:
            // empty paint output is reported as a set outside the plan, a failed write by its
            // path.
            if (!ok && firstError.empty())
                firstError = painted ? "cannot write " + path
                                     : "tile set " + std::to_string(job.tileSet) +
                                           " is not part of the demo tree";
            ++done;
            if (options.progress)
                options.progress(done, static_cast<int>(jobs.size()), name);
        }
    };
    std::vector<std::thread> threads;
    // Starts threads - 1 extra workers and runs one on the calling thread, so a threads value of 1
    // or less does all the work here.
    for (int t = 1; t < std::max(1, options.threads); ++t)
        threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads)
        t.join();
    if (!firstError.empty()) {
        error = firstError;
        return false;
    }
    return true;
}
