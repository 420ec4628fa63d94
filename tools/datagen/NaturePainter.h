#pragma once

#include "tools/datagen/IsoCanvas.h"

#include <vector>

// Things that grow or stand on the ground: trees, bushes, boulders, stalagmites, cave and
// cliff walls, monoliths. Each picture is one tile wide with the footprint diamond at its
// bottom, and taller than a tile where the thing is.
class NaturePainter {
public:
    enum TreeKind { Broadleaf, Conifer, Weird, Clump };

    static std::vector<ShapeArt> trees(const Noise& noise, TreeKind kind);
    static std::vector<ShapeArt> bushes(const Noise& noise, bool hedge);
    static std::vector<ShapeArt> boulders(const Noise& noise);
    static std::vector<ShapeArt> stalagmites(const Noise& noise);
    // Rock walls along tile edges; `edge` true gives a void-dark world edge.
    static std::vector<ShapeArt> rockWalls(const Noise& noise, DemoPalette::Ramp ramp, bool edge,
                                           bool mouth);
    static std::vector<ShapeArt> standingStones(const Noise& noise, bool henge);

    // A fresh object picture of `height` rows: the footprint's centre is (48, height - 24).
    static ShapeArt objectArt(int height, const char* label);
};
