#pragma once

#include "app/dialogs/CDlgLinkSrc.h"
#include "app/dialogs/CDlgMapObject.h"
#include "app/dialogs/CDlgMonsterSrc.h"
#include "app/dialogs/CDlgNPCSrc.h"
#include "app/dialogs/CDlgTreasureSrc.h"

#include <functional>

class MapEditor;

// The map object chooser and the four object dialogs it opens, made once for the run; the
// map screen's Alt+click runs the chooser once they are installed. The Link dialog's Go to
// Destination is carried out by whoever set goToDestination, after the dialog's change was
// recorded and the click that opened it is over.
class MapObjectDialogs {
public:
    explicit MapObjectDialogs(QWidget* owner = nullptr);
    MapObjectDialogs(const MapObjectDialogs&) = delete;
    MapObjectDialogs& operator=(const MapObjectDialogs&) = delete;

    // Makes an Alt+click on `editor`'s map run the chooser.
    void install(MapEditor& editor);

    // Given the tile of the link the Link dialog ended on with Go to Destination.
    std::function<void(int col, int row)> goToDestination;

    CDlgLinkSrc link;
    CDlgMonsterSrc monster;
    CDlgTreasureSrc treasure;
    CDlgNPCSrc npc;
    CDlgMapObject chooser;
};
