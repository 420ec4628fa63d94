#pragma once

#include "editor/GridArea.h"

// Told what changed in the edited map and around it. Every operation is empty, so a listener
// overrides what it shows. Changes made in one batch (a fill, an undo) arrive once, after it.
class MapDocumentListener {
public:
    virtual ~MapDocumentListener() = default;

    // Tiles (ground and upper layer) or cells (object layer) of `area` on `layer`.
    virtual void tilesChanged(int /*layer*/, const GridArea& /*area*/) {}
    virtual void walkCodesChanged() {}
    // Links, monster sources, NPC sources or treasure markers.
    virtual void objectsChanged() {}
    // After any of the three above: what a save would write may have changed.
    virtual void contentChanged() {}
    // The palette's current tile set or shape.
    virtual void currentTileChanged() {}
    virtual void currentLayerChanged(int /*layer*/) {}
    // Grid, impassable markers or a view layer shown or hidden.
    virtual void viewSwitchesChanged() {}
    // The undo or redo side, or the step that matches the saved file.
    virtual void historyChanged() {}
    virtual void modifiedChanged(bool /*modified*/) {}
    // A map was created or loaded in place of the last one.
    virtual void mapReplaced() {}
};
