#pragma once

#include "app/ui/UiDialog.h"
#include "editor/ObjectFieldRules.h"

class CMonDataRec;
class MapEditor;
struct SelectedObjectCell;

// Places or replaces the monster source of the selected tile: a monster of the monster
// table and one of its 30 sets, or "Random". The chosen set's three classes and counts show
// for reference.
class CDlgMonsterSrc : public UiDialog {
    Q_OBJECT

public:
    static constexpr int monsterListId = 1001;
    static constexpr int setListId = 1009;
    static constexpr int classIds[3] = {1011, 1012, 1013};
    static constexpr int countIds[3] = {1014, 1015, 1016};
    static constexpr int setCount = ObjectFieldRules::monsterSetCount;
    static constexpr int randomPosition = 30; // "Random", stored as set number 31

    explicit CDlgMonsterSrc(QWidget* owner = nullptr);

    int runFor(MapEditor& editor, const SelectedObjectCell& cell);

    // The table row the current choice shows, or -1 when there is none to show.
    int shownRow() const;

protected:
    void onInitDialog() override;
    void onOk() override;

private:
    static UiDialogTemplate makeTemplate();
    void loadTable();
    void fillLists();
    void selectSource();
    void showChosenRow();
    void showRow(const CMonDataRec* row);

    MapEditor* editor = nullptr;
    const SelectedObjectCell* cell = nullptr;
};
