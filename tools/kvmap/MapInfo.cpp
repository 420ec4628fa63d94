/*
 * Describes the map loaded in the session's editor as one JSON object: dimensions, tile counts per
 * layer, usage per tile set, and lists of links, monster sources, NPC sources and treasures, each
 * starting with its tile position. asText turns that same object into lines for people and reads
 * only the object, so describe must run after a map is loaded, while asText needs just the object.
 */
#include "tools/kvmap/MapInfo.h"

#include "editor/CellTiles.h"
#include "editor/MapEditor.h"
#include "editor/MapLink.h"
#include "editor/MonsterSource.h"
#include "editor/NpcSource.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/world/NYM_IsoMap.h"
#include "tools/kvmap/MapToolSession.h"

#include <QJsonArray>

#include <map>
#include <sstream>

namespace {

constexpr int kGroundLayer = TileCatalogue::groundLayer;
constexpr int kObjectLayer = TileCatalogue::objectLayer;
constexpr int kUpperLayer = TileCatalogue::upperLayer;
// Treasure marker values; any other nonzero marker counts as unique.
constexpr int kQuestTreasure = -2;
constexpr int kRandomTreasure = -1;

// Each object list entry begins from this, so col and row are always present for asText to print
// first.
QJsonObject at(int col, int row) {
    QJsonObject object;
    object["col"] = col;
    object["row"] = row;
    return object;
}

QString text(const NYM_String& value) {
    // NYM_String is read as Latin-1, one byte per character.
    return QString::fromLatin1(value.c_str());
}

const char* treasureKind(int marker) {
    if (marker == kQuestTreasure)
        return "quest";
    if (marker == kRandomTreasure)
        return "random";
    return "unique";
}

// The impassable markers are a set of the data tree that no catalogue category shows.
std::string tileSetName(int number) {
    // This set is checked before the catalogue lookup, which gives it no name.
    if (number == TileCatalogue::impassableMarkerTileSet)
        return "impassable markers";
    return TileCatalogue::tileSetName(number);
}

} // namespace

// Ground and upper layers are counted per tile, the object layer per cell. perSet sums all three
// layers by tile set number, and std::map yields the sets in ascending number when they are
// appended to the caller's array.
QJsonObject MapInfo::tileCounts(QJsonArray& tileSets) const {
    MapEditor* editor = session.editor();
    NYM_IsoMap* map = editor->getMap();
    std::map<int, int> perSet;
    for (int row = 0; row < map->getTileRows(); ++row) {
        for (int col = 0; col < map->getTileCols(); ++col) {
            // Ground and upper entries are found by tile index; object entries below use the cell
            // index.
            const CellTiles* entry = editor->cellTilesAt(map->tileIndex(col, row));
            if (map->groundCell(col, row) != nullptr)
                ++perSet[entry->tileSet[kGroundLayer]];
            if (map->upperCell(col, row) != nullptr)
                ++perSet[entry->tileSet[kUpperLayer]];
        }
    }
    int ground = 0, objects = 0, upper = 0, blocked = 0;
    // A second pass over the tiles fills the per-layer totals; they match what the first pass
    // added to perSet for these two layers.
    for (int row = 0; row < map->getTileRows(); ++row)
        for (int col = 0; col < map->getTileCols(); ++col) {
            ground += map->groundCell(col, row) != nullptr ? 1 : 0;
            upper += map->upperCell(col, row) != nullptr ? 1 : 0;
        }
    for (int row = 0; row < map->getCellRows(); ++row)
        for (int col = 0; col < map->getCellCols(); ++col) {
            if (map->objectCell(col, row) != nullptr) {
                ++objects;
                ++perSet[editor->cellTilesAt(map->cellIndex(col, row))->tileSet[kObjectLayer]];
            }
            // Only cells whose walk code equals blockedWalkCode count as blocked.
            blocked += map->walkCode(col, row) == MapEditor::blockedWalkCode ? 1 : 0;
        }
    for (const auto& [number, count] : perSet) {
        QJsonObject set;
        set["number"] = number;
        set["name"] = QString::fromStdString(tileSetName(number));
        set["tiles"] = count;
        tileSets.append(set);
    }
    QJsonObject layers;
    layers["ground"] = ground;
    layers["objects"] = objects;
    layers["upper"] = upper;
    layers["blockedCells"] = blocked;
    return layers;
}

QJsonArray MapInfo::links() const {
    QJsonArray list;
    // The links form an intrusive list whose items are cast straight to MapLink.
    for (ListItem* item = session.editor()->getLinks().getHead(); item != nullptr;
         item = item->getNext()) {
        auto* l = static_cast<MapLink*>(item);
        QJsonObject link = at(l->x, l->y);
        link["linkName"] = text(l->linkName);
        link["toMap"] = text(l->toMap);
        link["toLink"] = text(l->toLink);
        link["questMap"] = text(l->questMap);
        link["questLink"] = text(l->questLink);
        link["familyMemberText"] = text(l->familyMemberText);
        link["className"] = text(l->className);
        link["raceName"] = text(l->raceName);
        link["password"] = text(l->password);
        link["extraText1"] = text(l->extraText1);
        link["questNumber"] = l->questNumber;
        link["extraValue1"] = l->extraValue1;
        link["riddle"] = l->riddle;
        link["minLevel"] = l->minLevel;
        link["maxLevel"] = l->maxLevel;
        link["extraValue2"] = l->extraValue2;
        link["riddleNumber"] = l->riddleNumber;
        link["trapType"] = l->trapType;
        link["fountainType"] = l->fountainType;
        link["wellType"] = l->wellType;
        list.append(link);
    }
    return list;
}

QJsonArray MapInfo::monsterSources() const {
    QJsonArray list;
    for (ListItem* item = session.editor()->getMonsterSources().getHead(); item != nullptr;
         item = item->getNext()) {
        auto* m = static_cast<MonsterSource*>(item);
        QJsonObject monster = at(m->x, m->y);
        monster["monsterId"] = text(m->monsterId);
        monster["setNumber"] = m->setNumber;
        list.append(monster);
    }
    return list;
}

QJsonArray MapInfo::npcSources() const {
    QJsonArray list;
    // NPC sources sit in a pointer list, so each item holds the NpcSource rather than being one.
    for (PtrListItem* item = session.editor()->getNpcSources().getHeadItem(); item != nullptr;
         item = item->getNext()) {
        auto* n = static_cast<NpcSource*>(item->getPtr());
        QJsonObject npc = at(n->x, n->y);
        npc["name"] = text(n->name);
        npc["roleCode"] = n->roleCode;
        npc["animNumber"] = n->animNumber;
        list.append(npc);
    }
    return list;
}

QJsonArray MapInfo::treasures() const {
    QJsonArray list;
    MapEditor* editor = session.editor();
    NYM_IsoMap* map = editor->getMap();
    for (int row = 0; row < map->getTileRows(); ++row)
        for (int col = 0; col < map->getTileCols(); ++col)
            if (const int marker = editor->treasureMarkerAt(map->tileIndex(col, row))) {
                QJsonObject treasure = at(col, row);
                treasure["marker"] = marker;
                treasure["kind"] = treasureKind(marker);
                list.append(treasure);
            }
    return list;
}

QJsonObject MapInfo::describe(const std::string& path) const {
    NYM_IsoMap* map = session.editor()->getMap();
    QJsonObject info;
    info["file"] = QString::fromStdString(path);
    // width and height are in cells; tileCols and tileRows give the tile grid.
    info["width"] = map->getCellCols();
    info["height"] = map->getCellRows();
    info["tileCols"] = map->getTileCols();
    info["tileRows"] = map->getTileRows();
    QJsonArray tileSets;
    info["layers"] = tileCounts(tileSets);
    info["tileSets"] = tileSets;
    info["links"] = links();
    info["monsterSources"] = monsterSources();
    info["npcSources"] = npcSources();
    info["treasures"] = treasures();
    // This count comes from the editor, not from the lists above.
    info["objectsOutsideMap"] = session.editor()->countObjectsOutsideMap();
    return info;
}

// Missing keys read as 0 or empty, so any object of this shape prints without failing.
std::string MapInfo::asText(const QJsonObject& info) {
    std::ostringstream out;
    const QJsonObject layers = info["layers"].toObject();
    out << info["file"].toString().toStdString() << "\n"
        << "size: " << info["width"].toInt() << " x " << info["height"].toInt() << " cells ("
        << info["tileCols"].toInt() << " x " << info["tileRows"].toInt() << " tiles)\n"
        << "tiles: ground " << layers["ground"].toInt() << ", objects " << layers["objects"].toInt()
        << ", upper " << layers["upper"].toInt() << "\n"
        << "blocked cells: " << layers["blockedCells"].toInt() << "\n";
    // The line appears only when the count is nonzero.
    if (const int outside = info["objectsOutsideMap"].toInt())
        out << "objects outside the map: " << outside
            << " (kept in the file, not shown in the editor)\n";
    out << "tile sets used: " << info["tileSets"].toArray().size() << "\n";
    for (const auto& value : info["tileSets"].toArray()) {
        const QJsonObject set = value.toObject();
        out << "  " << set["number"].toInt() << " " << set["name"].toString().toStdString() << ": "
            << set["tiles"].toInt() << " tiles\n";
    }
    // Each pair is the JSON key and the singular label used on each object line.
    const char* groups[][2] = {{"links", "link"},
                               {"monsterSources", "monster source"},
                               {"npcSources", "NPC source"},
                               {"treasures", "treasure"}};
    for (const auto& group : groups) {
        const QJsonArray list = info[group[0]].toArray();
        out << group[0] << ": " << list.size() << "\n";
        for (const auto& value : list) {
            const QJsonObject object = value.toObject();
            out << "  " << group[1] << " at tile " << object["col"].toInt() << ","
                << object["row"].toInt() << ":";
            // QJsonObject keeps its keys sorted, so fields print in alphabetical order, not the
            // order describe inserted them.
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (it.key() == "col" || it.key() == "row")
                    continue;
                out << " " << it.key().toStdString() << "=";
                // Strings are quoted and everything else prints as an integer.
                if (it.value().isString())
                    out << '"' << it.value().toString().toStdString() << '"';
                else
                    out << it.value().toInt();
            }
            out << "\n";
        }
    }
    return out.str();
}
