#pragma once

#include "tools/datagen/IsoCanvas.h"

#include <vector>

// Houses, buildings, walls, fences and ruins.
class BuildingPainter {
public:
    enum RoofKind { Hip, Gable, Flat, Dome };

    struct Style {
        DemoPalette::Ramp wall = DemoPalette::WarmStone;
        DemoPalette::Ramp roof = DemoPalette::RoofRed;
        DemoPalette::Ramp trim = DemoPalette::Wood;
        RoofKind roofKind = Hip;
        bool timbered = false;
    };

    // House pieces laid out for the editor's animations: key shapes keyShape..keyShape+3
    // have chimneys whose smoke loops in the 15-frame blocks from keyShape + offset; with
    // `allBlocks` the ten blocks and the two late blocks of lit windows follow as well.
    static std::vector<ShapeArt> houses(const Noise& noise, const Style& style, int keyShape,
                                        int offset, bool allBlocks);

    enum WallKind { WoodFence, StoneWall, CityWall };
    // Walls along each edge and corner of a tile; they block the cells of their side.
    static std::vector<ShapeArt> walls(const Noise& noise, WallKind kind);

    static std::vector<ShapeArt> ruins(const Noise& noise, const Style& style);
    static std::vector<ShapeArt> rubble(const Noise& noise);

    enum Landmark { GreatSquare, Palace, Arena };
    static std::vector<ShapeArt> landmark(const Noise& noise, Landmark which);

    static std::vector<ShapeArt> doorsAndArches(const Noise& noise);
    static std::vector<ShapeArt> stairs(const Noise& noise);
};
