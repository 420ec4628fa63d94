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
    ~CDlgMapTiles() override;

    // Opens the window unless it is open already.
    void open() override;
    // Another window chose `tileSet`: an open list selects its entry when it shows it, and
    // nothing otherwise.
    void showChosenTileSet(int tileSet);

    // The dialog of the run, or null.
    static CDlgMapTiles* instance();

    int isOpen = 0;

protected:
    void onInitDialog() override;
    void onWindowClosed() override;

private:
    static UiDialogTemplate makeTemplate();
    void chooseTileSet();
};
