#pragma once

#include "KvmapTestSupport.h"

#include <QJsonDocument>

// The tree of the lint and batch-render tests: the shared tree's tile sets, with a Maps
// folder that holds only the maps written here (the shared tree's Maps folder belongs to
// the walk-grid test).
namespace pipelinetest {

using namespace kvmaptest;

inline const std::string& pipelineTree() {
    static const std::string tree = [] {
        const fs::path root = fs::path(KV_BINARY_DIR) / "test-output" / "pipeline-tree";
        testsupport::makeDataTree(root.string(), treeSets());
        return root.string();
    }();
    return tree;
}

// north.map: clean. south.map: a link to a missing map and one back north (named in
// another case), an unknown monster, a nameless NPC, a unique treasure used twice, houses.
// Written the same way by every test process, so parallel runs agree.
inline void writeTreeMaps(EditorOnTree& editor) {
    const fs::path maps = fs::path(pipelineTree()) / "Maps";
    fs::create_directories(maps);
    editor.editor()->createMap(24, 20, 1);
    editor.choose(kGroundSet, kFillShape);
    editor.editor()->fillMap();
    editor.editor()->addMapLink(new MapLink(2, 3, "South Gate", "south.map", "North Gate"));
    editor.editor()->setMonsterSource(5, 5, "wlf", 3);
    editor.editor()->setTreasure(3, 7, 4);
    editor.save((maps / "north.map").string());

    editor.paintTown(24, 20);
    editor.editor()->addMapLink(new MapLink(9, 8, "North Gate", "NORTH.MAP", "South Gate"));
    editor.editor()->addMapLink(new MapLink(1, 8, "Cliff", "nowhere.map", "Edge"));
    editor.editor()->setMonsterSource(6, 2, "ghost", 31);
    editor.editor()->setTreasure(8, 8, 7);
    auto* npc = new NpcSource();
    npc->x = 10;
    npc->y = 9;
    editor.editor()->getNpcSources().addHead(npc);
    editor.save((maps / "south.map").string());
}

} // namespace pipelinetest
