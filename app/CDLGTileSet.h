#pragma once

#include "app/ui/UiDialog.h"
#include "editor/catalogue/TileCatalogue.h"

#include <QTimer>

#include <array>

class KitSurfaceWidget;
class MapEditor1;

// The Tile Set browser: a category's tile sets in a list and, beside it, the palette screen
// showing every shape of the chosen set, drawn by graphics system 1 into the picture area.
// A click on a picture makes its shape the one the map is painted with. The browser
// remembers, per category, the list entry chosen last and, per tile set, the shape picked
// last; the object lives for the whole run, its window only while open.
class CDLGTileSet : public UiDialog {
    Q_OBJECT

public:
    static constexpr int listId = 1001;
    static constexpr int pictureId = 1020;
    static constexpr int refreshPeriodMs = 100;
    static constexpr int paletteSystem = 1;

    explicit CDLGTileSet(QWidget* mainFrame = nullptr);
    ~CDLGTileSet() override;

    // Opens the window unless it is open already.
    void open();
    // What the category button of Alt key number `key` does; other keys do nothing.
    void selectCategoryByKey(int key);

    int isOpen = 0;
    std::array<int, TileCatalogue::numTileSets> shapeOfTileSet{};
    std::array<int, TileCatalogue::numCategories> listPosOfCategory{};
    int currentCategory;

    // Whether graphics system 1 is bound to the picture area.
    static int browserBound;
    // The browser of the run, or null.
    static CDLGTileSet* instance();

    KitSurfaceWidget* pictureArea() const;

protected:
    void onInitDialog() override;
    void onWindowClosed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static UiDialogTemplate makeTemplate();
    void bindPictureArea();
    void placeBelowMainFrame();
    void switchCategory(int category);
    void chooseTileSet();
    void pickWithMouse(int x, int y);
    void refreshPictures();
    int& listPosition(int category);
    static MapEditor1* palette();
    static void queueMapRedraw();

    QWidget* frameWindow;
    QTimer refreshTimer;
};
