/*
 * Checks that kvmap renders many maps in one run, either named or with --all over the tree, into
 * files byte-identical to the ones single runs give, in both PNG and BMP. For each format the test
 * runs the named batch and the --all batch, then one single render per map, and compares the
 * files.
 */
#include "PipelineTestSupport.h"

using namespace pipelinetest;

namespace {

// Many maps in one run (named, or every map of the tree) give the very files single runs
// give, in either format.
TEST(BatchRenderTest, EveryMapMatchesItsSingleRender) {
    EditorOnTree& editor = EditorOnTree::instance();
    writeTreeMaps(editor);
    const fs::path folder = ToolTestSupport::freshDir("batch-render");
    const QString tree = QString::fromStdString(pipelineTree());
    // Each run works in the fresh folder, so relative -o names land there; a failed run prints its
    // output, and the test still goes on to compare files.
    auto kvmap = [&](const QStringList& args) {
        const ToolRun run = runTool("kvmap", args, folder.string());
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    };
    for (const char* format : {"png", "bmp"}) {
        SCOPED_TRACE(format);
        const QString suffix = QString(".") + format;
        kvmap({"--data", tree, "render", "Maps/north.map", "Maps/south.map", "-o", "named",
               "--format", format});
        kvmap({"render", "--all", tree, "-o", "all", "--format", format});
        for (const char* map : {"north", "south"}) {
            // The single render passes no --format, so here the suffix of the output name picks
            // the format.
            kvmap({"--data", tree, "render", QString("Maps/") + map + ".map", "-o",
                   QString("single-") + map + suffix});
            const Bytes single =
                readFile((folder / (std::string("single-") + map + "." + format)).string());
            ASSERT_FALSE(single.empty());
            // Batch output is one file per map, named after the map with the format's suffix,
            // inside the -o folder.
            EXPECT_EQ(readFile((folder / "named" / (std::string(map) + "." + format)).string()),
                      single)
                << map;
            EXPECT_EQ(readFile((folder / "all" / (std::string(map) + "." + format)).string()),
                      single)
                << map;
        }
    }
}

} // namespace
