#pragma once

#include "editor/MapObjectRef.h"

#include <vector>

class MapEditor;

// Moves and deletes single map objects (links, monster sources, NPC sources, treasures).
// A move is the delete and the re-creation of the object on its new tile, made with the
// editor's own object operations inside one object edit: the saved file is byte for byte
// the one deleting it and creating it again there gives, and Undo takes it back in one step.
class MapObjectMover {
public:
    enum class Result { done, noObject, sameTile, outsideMap, occupied };

    // The objects on a tile, in the order repeated clicks step through them: link, monster
    // source, NPC source, treasure.
    static std::vector<MapObjectRef> objectsAt(MapEditor& editor, int col, int row);
    static bool exists(MapEditor& editor, const MapObjectRef& object);

    // Moves the object to tile (col, row). A tile that already holds any object is refused
    // (objects are only ever created on empty tiles, and two of a kind on one tile could
    // not be told apart), as is a tile outside the grid.
    static Result move(MapEditor& editor, const MapObjectRef& object, int col, int row);
    static Result remove(MapEditor& editor, const MapObjectRef& object);

    // Why a move or delete was refused, for the status bar; empty for done.
    static const char* refusal(Result result);
};
