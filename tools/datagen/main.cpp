// datagen: writes the demo data tree the editor runs on.
#include "editor/SampleMaps.h"
#include "tools/datagen/DataTreeGenerator.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Writes to the stream it is given: --help prints to stdout and usage errors print to stderr.
void usage(std::FILE* to) {
    std::fprintf(to,
                 "Usage: datagen [--seed N] [--sets A,B,...] OUTDIR\n"
                 "\n"
                 "Writes a complete demo data tree into OUTDIR: support/korrin.cfg, the named\n"
                 "colours, the twelve fonts, the string table, a picture table for every tile set\n"
                 "the editor offers, the NPC tables and Misc/npc03.pcx, table/mon95.dat, five\n"
                 "sample maps in Maps/ linked both ways (village.map, meadow.map, farm.map,\n"
                 "forest.map, hills.map) and support/start-maps.txt. Run the editor with OUTDIR\n"
                 "as its working directory.\n"
                 "\n"
                 "  --seed N      art seed (default 1); the same seed gives identical files\n"
                 "  --sets LIST   paint only these tile sets (comma-separated numbers)\n"
                 "  --help        this text\n");
}

// Reads comma-separated base-10 numbers and stops where no number starts, keeping what was read so
// far. "4,5,x,7" gives {4,5}, and "" gives an empty list.
std::vector<int> parseList(const char* text) {
    std::vector<int> values;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p)
            break;
        values.push_back(static_cast<int>(v));
        // Without a comma, the next strtol starts at the stopping character itself. A space there
        // is skipped by strtol.
        p = *end == ',' ? end + 1 : end;
    }
    return values;
}

} // namespace

int main(int argc, char** argv) {
    DataTreeGenerator::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
        // --seed or --sets as the last argument has no value, so it falls through to the
        // unexpected-argument branch.
        if (arg == "--seed" && i + 1 < argc) {
            // The text is not checked, so a non-number seed becomes 0.
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--sets" && i + 1 < argc) {
            options.tileSets = parseList(argv[++i]);
        } else if (!arg.empty() && arg[0] != '-' && options.outDir.empty()) {
            options.outDir = arg;
        } else {
            std::fprintf(stderr, "datagen: unexpected argument '%s'\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }
    if (options.outDir.empty()) {
        usage(stderr);
        return 2;
    }
    // Fonts and pictures need a Qt GUI application, but never a screen.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    // The leading \r returns to the start of the line, so each update overwrites the previous one
    // in place.
    options.progress = [](int done, int total, const std::string& name) {
        std::fprintf(stderr, "\r[%4d/%4d] %-40s", done, total, name.c_str());
        std::fflush(stderr);
    };
    std::string error;
    bool ok = DataTreeGenerator::generate(options, error);
    // Ends the progress line before any final message.
    std::fprintf(stderr, "\n");
    // Sample maps are written only when the tree was generated without error.
    ok = ok && SampleMaps::writeInto(options.outDir, error);
    if (!ok) {
        std::fprintf(stderr, "datagen: %s\n", error.c_str());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("datagen: wrote %s in %.1f s\n", options.outDir.c_str(), seconds);
    return 0;
}
