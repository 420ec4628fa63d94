/*
 * Moves and deletes single objects on the editor's map. An object is found by kind and tile,
 * copied into a Lifted record, deleted with the editor's own operation and re-created from the
 * copy on the target tile. Both steps sit between beginObjectEdit and endObjectEdit. When other
 * objects share the old tile, every object is labelled again through an ObjectSnapshot exchange.
 */
#include "editor/MapObjectMover.h"

#include "editor/MapEditor.h"
#include "editor/MapLink.h"
#include "editor/MonsterSource.h"
#include "editor/NpcSource.h"
#include "editor/ObjectSnapshot.h"
#include "engine/world/NYM_IsoMap.h"

#include <memory>
#include <optional>
#include <string>

namespace {

using Kind = MapObjectRef::Kind;

// A copy of one object, enough to create it again elsewhere.
struct Lifted {
    Kind kind = Kind::none;
    // Held in an optional because only link moves fill it; MapLink has no cheap empty state worth
    // keeping for other kinds.
    std::optional<MapLink> link;
    std::string monsterId;
    int setNumber = 0;
    std::string npcName;
    int roleCode = 0;
    int animNumber = 0;
    int treasure = 0;
};

// Bounds are in tiles; without a loaded map every tile counts as outside.
bool insideTiles(MapEditor& editor, int col, int row) {
    return editor.getMap() != nullptr && col >= 0 && row >= 0 && col < editor.tileCols() &&
           row < editor.tileRows();
}

// Returns 0 for a tile outside the grid, so callers can treat that tile as holding no treasure.
int treasureAt(MapEditor& editor, int col, int row) {
    if (!insideTiles(editor, col, row))
        return 0;
    return editor.treasureMarkerAt(editor.getMap()->tileIndex(col, row));
}

// Copies the object before it is deleted. It dereferences the found object unchecked, so it is
// called only after exists has found it.
Lifted lift(MapEditor& editor, const MapObjectRef& object) {
    Lifted lifted;
    lifted.kind = object.kind;
    switch (object.kind) {
    case Kind::link:
        lifted.link = *editor.getMapLink(object.col, object.row);
        break;
    case Kind::monster: {
        const MonsterSource* source = editor.findMonsterSource(object.col, object.row);
        lifted.monsterId = source->monsterId.c_str();
        lifted.setNumber = source->setNumber;
        break;
    }
    case Kind::npc: {
        const NpcSource* source = editor.findNpcSource(object.col, object.row);
        lifted.npcName = source->name.c_str();
        lifted.roleCode = source->roleCode;
        lifted.animNumber = source->animNumber;
        break;
    }
    case Kind::treasure:
        lifted.treasure = treasureAt(editor, object.col, object.row);
        break;
    case Kind::none:
        break;
    }
    return lifted;
}

void deleteObject(MapEditor& editor, const MapObjectRef& object) {
    switch (object.kind) {
    case Kind::link:
        editor.deleteMapLink(object.col, object.row);
        break;
    case Kind::monster:
        editor.deleteMonsterSource(object.col, object.row);
        break;
    case Kind::npc:
        editor.deleteNpcSource(object.col, object.row);
        break;
    case Kind::treasure:
        // A treasure is removed by setting its tile's marker to zero.
        editor.setTreasure(object.col, object.row, 0);
        break;
    case Kind::none:
        break;
    }
}

// As the object dialogs create each kind.
void createObject(MapEditor& editor, const Lifted& lifted, int col, int row) {
    switch (lifted.kind) {
    case Kind::link: {
        // The copy keeps every link field but the tile; the editor receives the new link.
        auto* link = new MapLink(*lifted.link);
        link->x = col;
        link->y = row;
        editor.addMapLink(link);
        break;
    }
    case Kind::monster:
        editor.setMonsterSource(col, row, lifted.monsterId.c_str(), lifted.setNumber);
        break;
    case Kind::npc:
        editor.addNpcSource(col, row, lifted.npcName.c_str(), lifted.roleCode, lifted.animNumber);
        break;
    case Kind::treasure:
        // Quest treasures are set through setQuestTreasure and all others through setTreasure,
        // matching the way each is first created.
        if (lifted.treasure == MapEditor::questTreasure)
            editor.setQuestTreasure(col, row, lifted.treasure);
        else
            editor.setTreasure(col, row, lifted.treasure);
        break;
    case Kind::none:
        break;
    }
}

// Deleting an object takes its tile's label whatever it belongs to: the objects left on the
// tile are labelled again, as a loaded file labels them.
void relabelAll(MapEditor& editor) {
    // Exchanging the editor's objects with a snapshot taken of them rebuilds its object state and
    // labels as a file load would.
    ObjectSnapshot(editor).exchangeWith(editor);
}

} // namespace

std::vector<MapObjectRef> MapObjectMover::objectsAt(MapEditor& editor, int col, int row) {
    std::vector<MapObjectRef> found;
    // Tiles outside the grid hold nothing; this also keeps treasureAt from being asked about them.
    if (!insideTiles(editor, col, row))
        return found;
    for (Kind kind : {Kind::link, Kind::monster, Kind::npc, Kind::treasure}) {
        const MapObjectRef object{kind, col, row};
        if (exists(editor, object))
            found.push_back(object);
    }
    return found;
}

bool MapObjectMover::exists(MapEditor& editor, const MapObjectRef& object) {
    switch (object.kind) {
    case Kind::link:
        // Links are found by walking the list and comparing tiles.
        for (ListItem* item = editor.getLinks().getHead(); item != nullptr;
             item = item->getNext()) {
            const auto* link = static_cast<MapLink*>(item);
            if (link->x == object.col && link->y == object.row)
                return true;
        }
        return false;
    case Kind::monster:
        return editor.findMonsterSource(object.col, object.row) != nullptr;
    case Kind::npc:
        return editor.findNpcSource(object.col, object.row) != nullptr;
    case Kind::treasure:
        return treasureAt(editor, object.col, object.row) != 0;
    case Kind::none:
        break;
    }
    return false;
}

MapObjectMover::Result MapObjectMover::move(MapEditor& editor, const MapObjectRef& object, int col,
                                            int row) {
    // The checks run in this order, so an object moved onto its own tile reports sameTile, even
    // when that tile is also occupied.
    if (!exists(editor, object))
        return Result::noObject;
    if (object.col == col && object.row == row)
        return Result::sameTile;
    if (!insideTiles(editor, col, row))
        return Result::outsideMap;
    // Any object on the target refuses the move, so two objects of one kind never share a tile.
    if (!objectsAt(editor, col, row).empty())
        return Result::occupied;
    const Lifted lifted = lift(editor, object);
    // Counted before deletion: more than one object on the old tile means another one stays, and
    // its label must be rebuilt.
    const bool othersStay = objectsAt(editor, object.col, object.row).size() > 1;
    // The delete, the create and any relabel go into one object edit, so a single Undo reverses
    // them all.
    editor.beginObjectEdit();
    deleteObject(editor, object);
    createObject(editor, lifted, col, row);
    if (othersStay)
        relabelAll(editor);
    editor.endObjectEdit();
    return Result::done;
}

MapObjectMover::Result MapObjectMover::remove(MapEditor& editor, const MapObjectRef& object) {
    if (!exists(editor, object))
        return Result::noObject;
    const bool othersStay = objectsAt(editor, object.col, object.row).size() > 1;
    editor.beginObjectEdit();
    deleteObject(editor, object);
    if (othersStay)
        relabelAll(editor);
    editor.endObjectEdit();
    return Result::done;
}

// Done and any value outside the enum give an empty text.
const char* MapObjectMover::refusal(Result result) {
    switch (result) {
    case Result::done:
        return "";
    case Result::noObject:
        return "there is no such object";
    case Result::sameTile:
        return "the object is already there";
    case Result::outsideMap:
        return "objects stay inside the map";
    case Result::occupied:
        return "that tile already holds an object";
    }
    return "";
}
