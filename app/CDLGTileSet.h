#pragma once

#include "app/ui/UiDialog.h"
#include "editor/catalogue/TileCatalogue.h"

#include <QPoint>
#include <QTimer>

#include <array>
#include <optional>

class KitSurfaceWidget;
class MapEditor1;
class QMouseEvent;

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
    void open() override;
    // What the category button of Alt key number `key` does; other keys do nothing.
    void selectCategoryByKey(int key);
    // Another window chose `tileSet`: an open browser shows its category with it selected
    // and its name as caption, and leaves the current shape and the marks alone.
    void showChosenTileSet(int tileSet);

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
    // Presses, releases and moves anywhere over the window (the picture area passes its
    // own on, as do the labels and margins).
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static UiDialogTemplate makeTemplate();
    void bindPictureArea();
    void fitPicturesToArea();
    void placeBelowMainFrame();
    void switchCategory(int category);
    void chooseTileSet();
    void showInList(int tileSet);
    void passMovesToTheWindow();
    std::optional<QPoint> picturePoint(const QPointF& windowPoint) const;
    void refreshPictures();
    int& listPosition(int category);
    static MapEditor1* palette();
    static void queueMapRedraw();

    QWidget* frameWindow;
    QTimer refreshTimer;
};
