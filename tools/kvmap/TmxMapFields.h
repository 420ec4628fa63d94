#pragma once

#include "editor/MapLink.h"
#include "editor/catalogue/TileCatalogue.h"

#include <cstdio>
#include <string>
#include <vector>

// What the Tiled map export writes and its import reads back, kept in one place so that the
// two cannot drift apart: the names of the properties and of the tile sets.
namespace TmxMapFields {

// Map properties: the map's size in cells (an odd size has no tile of its own at the edge).
constexpr const char* cellCols = "cellCols";
constexpr const char* cellRows = "cellRows";

// Object types of the "map objects" layer and their properties.
constexpr const char* linkType = "link";
constexpr const char* monsterType = "monster source";
constexpr const char* npcType = "NPC source";
constexpr const char* treasureType = "treasure";
constexpr const char* col = "col";
constexpr const char* row = "row";
constexpr const char* setNumber = "setNumber";
constexpr const char* roleCode = "roleCode";
constexpr const char* animNumber = "animNumber";
constexpr const char* marker = "marker";

// Layer names.
constexpr const char* groundLayer = "ground";
constexpr const char* objectLayer = "objects";
constexpr const char* upperLayer = "upper";
constexpr const char* markLayer = "map objects";

struct LinkText {
    const char* name;
    NYM_String MapLink::*field;
};
struct LinkNumber {
    const char* name;
    int MapLink::*field;
};

// Every field of a link the map file keeps, but its name (the object's name).
inline const std::vector<LinkText>& linkTexts() {
    static const std::vector<LinkText> texts = {
        {"toMap", &MapLink::toMap},
        {"toLink", &MapLink::toLink},
        {"questMap", &MapLink::questMap},
        {"questLink", &MapLink::questLink},
        {"familyMemberText", &MapLink::familyMemberText},
        {"className", &MapLink::className},
        {"raceName", &MapLink::raceName},
        {"password", &MapLink::password},
        {"extraText1", &MapLink::extraText1},
        {"extraText2", &MapLink::extraText2},
    };
    return texts;
}

inline const std::vector<LinkNumber>& linkNumbers() {
    static const std::vector<LinkNumber> numbers = {
        {"questNumber", &MapLink::questNumber},
        {"extraValue1", &MapLink::extraValue1},
        {"riddle", &MapLink::riddle},
        {"minLevel", &MapLink::minLevel},
        {"maxLevel", &MapLink::maxLevel},
        {"extraValue2", &MapLink::extraValue2},
        {"riddleNumber", &MapLink::riddleNumber},
        {"trapType", &MapLink::trapType},
        {"fountainType", &MapLink::fountainType},
        {"wellType", &MapLink::wellType},
    };
    return numbers;
}

// A tile set's name in Tiled: the catalogue's name, or "setNNN" for a set the catalogue
// does not name (the impassable markers).
inline std::string tileSetName(int tileSet) {
    const std::string name = TileCatalogue::tileSetName(tileSet);
    if (!name.empty())
        return name;
    char text[16];
    std::snprintf(text, sizeof text, "set%03d", tileSet);
    return text;
}

} // namespace TmxMapFields
