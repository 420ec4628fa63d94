#pragma once

#include "app/ui/UiDialog.h"

class CDlgLinkSrc;
class CDlgMonsterSrc;
class CDlgNPCSrc;
class CDlgTreasureSrc;
class MapEditor;
struct SelectedObjectCell;

// The map object chooser, opened by an Alt+click on the map: it offers the actions that fit
// what lies on the tile (create an object on an empty tile, modify or delete the one there)
// and opens the object's own dialog after it has closed.
class CDlgMapObject : public UiDialog {
    Q_OBJECT

public:
    static constexpr int linkButtonId = 1015;
    static constexpr int monsterButtonId = 1016;
    static constexpr int treasureButtonId = 1017;
    static constexpr int npcButtonId = 1018;
    static constexpr int deleteButtonId = 1019;

    CDlgMapObject(CDlgLinkSrc& link, CDlgMonsterSrc& monster, CDlgTreasureSrc& treasure,
                  CDlgNPCSrc& npc, QWidget* owner = nullptr);

    // Runs the chooser on the tile an Alt+click selected, then the object dialog it chose.
    int runFor(MapEditor& editor, const SelectedObjectCell& cell);

protected:
    void onInitDialog() override;

private:
    static UiDialogTemplate makeTemplate();
    void chooseDialog(int buttonId);
    void deleteObject();
    void runChosenDialog();

    CDlgLinkSrc& linkDialog;
    CDlgMonsterSrc& monsterDialog;
    CDlgTreasureSrc& treasureDialog;
    CDlgNPCSrc& npcDialog;
    MapEditor* editor = nullptr;
    const SelectedObjectCell* cell = nullptr;
    int chosenButton = 0;
};
