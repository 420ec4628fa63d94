#include "PipelineTestSupport.h"

#include "editor/WorldLint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fstream>
#include <set>

using namespace kvmaptest;
using namespace pipelinetest;

namespace {

// Which world rules each map of `kvmap lint --all --json` reports.
std::set<std::string> worldFindings(const std::string& json) {
    std::set<std::string> found;
    const QJsonDocument report = QJsonDocument::fromJson(json.c_str());
    for (const QJsonValue map : report["maps"].toArray())
        for (const QJsonValue finding : map["findings"].toArray()) {
            const std::string rule = finding["rule"].toString().toStdString();
            for (const MapLint::Rule& world : WorldLint::rules())
                if (rule == world.id)
                    found.insert(map["map"].toString().toStdString() + " " + rule);
        }
    return found;
}

// Three maps made from one clean map, their first links rewired: a and b lead to each other,
// c names a link a lacks and nothing leads into c.
TEST(WorldLintToolTest, LintAllReportsTheWorldRulesAndHonoursTheStartingMaps) {
    EditorOnTree& editor = EditorOnTree::instance();
    writeTreeMaps(editor);
    const fs::path tree = ToolTestSupport::freshDir("world-lint");
    testsupport::makeDataTree(tree.string(), treeSets());
    fs::create_directories(tree / "Maps");
    const struct {
        const char* file;
        const char* name;
        const char* toMap;
        const char* toLink;
    } maps[] = {{"a.map", "A1", "b.map", "B1"},
                {"b.map", "B1", "A.MAP", "a1"},
                {"c.map", "C1", "a", "Nope"}};
    for (const auto& m : maps) {
        ASSERT_TRUE(editor.load((fs::path(pipelineTree()) / "Maps" / "north.map").string()));
        auto* link = static_cast<MapLink*>(editor.editor()->getLinks().getHead());
        ASSERT_NE(link, nullptr);
        link->linkName = m.name;
        link->toMap = m.toMap;
        link->toLink = m.toLink;
        editor.save((tree / "Maps" / m.file).string());
    }
    const ToolRun run = runTool(
        "kvmap", {"lint", "--all", QString::fromStdString(tree.string()), "--json"}, tree.string());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("maps per second"), std::string::npos) << run.err;
    EXPECT_EQ(worldFindings(run.out),
              (std::set<std::string>{"c.map link-destination-link-missing",
                                     "c.map link-without-way-back", "c.map map-not-linked"}))
        << run.out;

    std::ofstream(tree / "support" / "start-maps.txt") << "# where the game starts\nc\n";
    const ToolRun started = runTool(
        "kvmap", {"lint", "--all", QString::fromStdString(tree.string()), "--json"}, tree.string());
    EXPECT_EQ(worldFindings(started.out),
              (std::set<std::string>{"c.map link-destination-link-missing",
                                     "c.map link-without-way-back"}));

    const ToolRun wrong = runTool(
        "kvmap", {"lint", "--all", QString::fromStdString(tree.string()), "x.map"}, tree.string());
    EXPECT_EQ(wrong.exitCode, 2) << "usage";
}

} // namespace

namespace {

// The demo tree a newcomer starts on is clean under every rule, the terrain seams and the
// world checks included: its maps are what a designer copies.
TEST(WorldLintToolTest, TheDemoTreeIsClean) {
    const fs::path tree = ToolTestSupport::freshDir("demo-tree-lint");
    const ToolRun made = runTool("datagen", {QString::fromStdString(tree.string())}, tree.string());
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const ToolRun run =
        runTool("kvmap", {"lint", "--all", QString::fromStdString(tree.string())}, tree.string());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

} // namespace
