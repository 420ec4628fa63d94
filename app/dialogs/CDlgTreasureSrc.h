#pragma once

#include "app/ui/UiDialog.h"

class MapEditor;
struct SelectedObjectCell;

// Sets the treasure marker of the selected tile: a random treasure, a quest treasure
// location or a unique treasure with its number. The number is kept from run to run.
class CDlgTreasureSrc : public UiDialog {
    Q_OBJECT

public:
    static constexpr int randomBoxId = 1016;
    static constexpr int questBoxId = 1015;
    static constexpr int uniqueBoxId = 1017;
    static constexpr int uniqueNumberId = 1011;
    static constexpr int randomMarker = -1;
    static constexpr int questMarker = -2;

    explicit CDlgTreasureSrc(QWidget* owner = nullptr);

    int runFor(MapEditor& editor, const SelectedObjectCell& cell);

    int uniqueNumber = 0;

protected:
    void onInitDialog() override;
    void onOk() override;

private:
    static UiDialogTemplate makeTemplate();
    // Unique Treasure is what OK stores: ticked, with neither other box ticked.
    bool uniqueChosen() const;
    void boxClicked(int boxId);
    // Ticks `boxId`, disables the other two boxes and sets the number field.
    void tickAlone(int boxId, bool numberEnabled);

    MapEditor* editor = nullptr;
    const SelectedObjectCell* cell = nullptr;
};
