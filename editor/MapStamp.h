#pragma once

#include "editor/MapLink.h"
#include "editor/MonsterSource.h"
#include "editor/NpcSource.h"

#include <vector>

// What a copy takes: any of the three tile layers and the map objects.
struct StampLayers {
    bool ground = true;
    bool objects = true;
    bool upper = true;
    bool mapObjects = true;

    bool takesLayer(int layer) const;
    bool operator==(const StampLayers& other) const = default;
};

// Part of a map lifted off it, to be put down elsewhere. Every position is in cells from the
// stamp's reference tile's anchor (IsoGeometry): a tile or object by its own anchor, an
// object-layer cell by itself. Put down with the reference on another tile, it keeps its
// picture on either row parity. Empty places are not kept: a stamp leaves the map under its
// gaps as it was.
struct MapStamp {
    struct Slot {
        int layer = 0;
        int dcol = 0;
        int drow = 0;
        int tileSet = 0;
        int shape = 0;
        bool operator==(const Slot& other) const = default;
    };
    template <typename T> struct Placed {
        int dcol = 0;
        int drow = 0;
        T object;
    };

    // Tiles and cells in the order they are put down: ground in reading order, object-layer cells,
    // then upper tiles, as a hand painting one layer after the other would.
    std::vector<Slot> tiles;
    std::vector<Placed<MapLink>> links;
    std::vector<Placed<MonsterSource>> monsters;
    std::vector<Placed<NpcSource>> npcs;
    std::vector<Placed<int>> treasures;
    // The size of the box it was lifted from, in tiles.
    int widthInTiles = 0;
    int heightInTiles = 0;

    bool isEmpty() const {
        return tiles.empty() && links.empty() && monsters.empty() && npcs.empty() &&
               treasures.empty();
    }
    std::size_t placeCount() const {
        return tiles.size() + links.size() + monsters.size() + npcs.size() + treasures.size();
    }
};
