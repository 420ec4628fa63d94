#pragma once

// One placed map object, named by its kind and its tile: a tile holds at most one object of
// each kind that the editor places, so kind and tile find it again after any edit.
struct MapObjectRef {
    enum class Kind { none, link, monster, npc, treasure };

    Kind kind = Kind::none;
    int col = 0;
    int row = 0;

    bool isNone() const { return kind == Kind::none; }
    bool operator==(const MapObjectRef& other) const = default;

    // "Link", "Monster Source", "NPC Source", "Treasure".
    static const char* kindName(Kind kind) {
        switch (kind) {
        case Kind::link:
            return "Link";
        case Kind::monster:
            return "Monster Source";
        case Kind::npc:
            return "NPC Source";
        case Kind::treasure:
            return "Treasure";
        case Kind::none:
            break;
        }
        return "Nothing";
    }
};
