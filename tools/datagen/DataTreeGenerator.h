#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Writes the demo data tree the editor runs on: configuration, named colours, fonts, the
// string table, picture tables of every offered tile set, NPC tables and their palette
// picture, the monster table and an empty Maps folder. The same seed gives byte-identical
// files.
class DataTreeGenerator {
public:
    struct Options {
        std::string outDir;
        std::uint32_t seed = 1;
        // Tile sets to paint; empty means every set of the plan.
        std::vector<int> tileSets;
        // NPC tables npc0000..npc(count-1), plus npc0287 when `lastNpcTable` is set.
        int npcCount = 41;
        bool lastNpcTable = true;
        int threads = 2;
        // Called after each file with (done, total, name); may be empty.
        std::function<void(int, int, const std::string&)> progress;
    };

    // False with `error` set when something could not be written.
    static bool generate(const Options& options, std::string& error);

    // Generates into `options.outDir` unless a tree is already there. The tree is written
    // under a temporary name and renamed into place, so processes running side by side
    // (parallel tests) never see half a tree.
    static bool generateOnce(const Options& options, std::string& error);

    // The file of tile set `tileSet` below `outDir`.
    static std::string tileSetFile(const std::string& outDir, int tileSet);
    // The file of NPC table `npc` below `outDir`.
    static std::string npcTableFile(const std::string& outDir, int npc);
    static constexpr int lastNpc = 287;
};
