#pragma once

#include "app/dialogs/CDlgLinkSrc.h"
#include "app/dialogs/CDlgMapObject.h"
#include "app/dialogs/CDlgMonsterSrc.h"
#include "app/dialogs/CDlgNPCSrc.h"
#include "app/dialogs/CDlgTreasureSrc.h"

class MapEditor;

// The map object chooser and the four object dialogs it opens, made once for the run; the
// map screen's Alt+click runs the chooser once they are installed.
class MapObjectDialogs {
public:
    explicit MapObjectDialogs(QWidget* owner = nullptr);
    MapObjectDialogs(const MapObjectDialogs&) = delete;
    MapObjectDialogs& operator=(const MapObjectDialogs&) = delete;

    // Makes an Alt+click on `editor`'s map run the chooser.
    void install(MapEditor& editor);

    CDlgLinkSrc link;
    CDlgMonsterSrc monster;
    CDlgTreasureSrc treasure;
    CDlgNPCSrc npc;
    CDlgMapObject chooser;
};
