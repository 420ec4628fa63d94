#pragma once

class MapLink;
class MonsterSource;
class NpcSource;

// What an Alt+click found on a tile, for the Map Object chooser: the tile, the kind of the
// object found last (0 none, 1 link, 2 monster source, 3 NPC source, 4 random treasure,
// 5 unique treasure, 6 quest treasure) and the objects themselves.
struct SelectedObjectCell {
    int selectedX = 0;
    int selectedY = 0;
    int selectedKind = 0;
    MapLink* selectedLink = nullptr;
    MonsterSource* selectedMonster = nullptr;
    NpcSource* selectedNpc = nullptr;
    int selectedTreasure = 0;
};
