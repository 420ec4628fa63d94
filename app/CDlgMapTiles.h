#pragma once

#include "app/ui/UiDialog.h"

// The Map Tiles dialog: a list of tile-set names filtered by nine category buttons;
// choosing a name loads that tile set into the palette and leaves the current shape as it
// was, with no picture marked. Modeless; the object lives for the whole run.
class CDlgMapTiles : public UiDialog {
    Q_OBJECT

public:
    static constexpr int listId = 1001;

    CDlgMapTiles();

    // Opens the window unless it is open already.
    void open();

    int isOpen = 0;

protected:
    void onInitDialog() override;
    void onWindowClosed() override;

private:
    static UiDialogTemplate makeTemplate();
    void chooseTileSet();
};
