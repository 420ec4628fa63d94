/*
 * Maps a MapLayers index to its StampLayers flag; any other index is never taken.
 */
#include "editor/MapStamp.h"

#include "engine/world/MapLayers.h"

bool StampLayers::takesLayer(int layer) const {
    switch (layer) {
    case MapLayers::ground:
        return ground;
    case MapLayers::objects:
        return objects;
    case MapLayers::upper:
        return upper;
    default:
        return false;
    }
}
