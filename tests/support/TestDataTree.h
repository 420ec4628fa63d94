#pragma once

#include "tools/datagen/DataTreeGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// A small demo data tree at `root` with only `tileSets` and the first `npcCount` NPC tables,
// made once per build tree: the generator writes it under a temporary name and renames it
// into place, so test processes running side by side never see half a tree. A failure is
// reported to the running test.
inline void makeDataTree(const std::string& root, const std::vector<int>& tileSets,
                         int npcCount = 1) {
    DataTreeGenerator::Options options;
    options.outDir = root;
    options.tileSets = tileSets;
    options.npcCount = npcCount;
    options.lastNpcTable = false;
    std::string error;
    if (!DataTreeGenerator::generateOnce(options, error))
        ADD_FAILURE() << "the data tree could not be generated: " << error;
}

} // namespace testsupport
