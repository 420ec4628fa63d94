#pragma once

#include "editor/StatusPanes.h"
#include "engine/widgets/NYM_Screen.h"

#include <cstdint>
#include <vector>

class EditorResources;
class NYM_Frame;
class NYM_PicTable;
class NYM_RowCol;
class NYM_ScrollWindow;
class NYM_Widget;

// The tile palette: every shape of the current tile set as a grid of small framed
// pictures in a scroll window. Picking a picture makes its shape the one the map screen
// paints with; its frame turns red.
class MapEditor1 : public NYM_Screen {
public:
    static constexpr int initialFrameCapacity = 100;
    static constexpr int initialShape = 12;
    static constexpr int boardWidth = 638;
    static constexpr int boardHeight = 172;
    static constexpr int scrollWidth = 534;
    static constexpr int scrollHeight = 172;
    static constexpr int maxRows = 1000;
    static constexpr int maxShapeNumber = 500;
    // A row takes pictures while the widths so far plus this stay below the window width.
    static constexpr int rowSlack = 50;
    // The picture area's pixels around the scroll window; the smallest scroll window.
    static constexpr int areaMargin = 5;
    static constexpr int minimumScrollWidth = scrollWidth;
    static constexpr int minimumScrollHeight = scrollHeight;
    static constexpr int frameMargin = 2;
    // The press value of a palette picture.
    static constexpr int pickValue = 10;
    static constexpr int shapeNumberFactor = 65536;
    // The graphics system that draws the palette, and the status pane naming its tile set.
    static constexpr int paletteSystem = 1;

    explicit MapEditor1(EditorResources& resources);
    ~MapEditor1() override;

    int onHotKey(int message, int key, int flags) override;
    void draw() override;
    void refresh() override;

    // Rebuilds the grid for tile set `tileSet` and makes it current; a tile set whose table
    // cannot be had leaves the palette without pictures and the current set unchanged.
    void showTileSet(int tileSet);
    // Makes `shape` current and marks picture `picture` red (nothing is marked when the
    // current grid has no such picture); shapes chosen beside it stay chosen.
    void pickPicture(int shape, int picture);
    // Fits the palette to a picture area of `width` × `height` pixels: rows of pictures as
    // wide as the area allows, the current choice still marked.
    void fitTo(int width, int height);
    // Makes `shape` of `tileSet` current as a choice in the browser does: the palette shows
    // the set with the shape marked, and status pane 1 names the set.
    void chooseTile(int tileSet, int shape);
    // The palette pictures' press callback: a plain press chooses one shape, a press while
    // the choice is being extended (Shift or Ctrl in the browser) adds or takes one away.
    void pickCallback(std::intptr_t value, std::intptr_t clientData);
    void setExtendingChoice(bool extending) { extendingChoice = extending; }
    // Adds `shape` (picture `picture`) to the chosen shapes, or takes it away when it is
    // chosen already; the current shape stays the first chosen.
    void toggleChosen(int shape, int picture);
    // The current shape first, then the others chosen beside it.
    std::vector<int> chosenShapes() const;

    int currentShape = -1;
    int markedPicture = -1;
    int currentTileSet = 0;
    NYM_PicTable* currentTable = nullptr;

    NYM_ScrollWindow* getScrollWindow() const { return scrollWindow; }
    NYM_RowCol* getGrid() const { return grid; }
    // Pictures in the current grid.
    int pictureCount() const { return picturesInGrid; }
    NYM_Frame* pictureFrame(int picture) const;
    int frameCapacity() const { return static_cast<int>(pictureFrames.size()); }

    static int objectCount;

private:
    void buildWidgetTree();
    void destroyGrid();
    NYM_RowCol* buildGrid(NYM_PicTable& table);
    void installGrid(NYM_RowCol* newGrid);
    void setFrameTransparent(int picture);
    // Colours the frame of a picture red.
    void markPicture(int picture);
    // Makes `picture` the one marked as current.
    void moveMark(int picture);
    void clearAlsoChosen();

    EditorResources& resources;
    std::vector<NYM_Frame*> pictureFrames;
    NYM_RowCol* grid = nullptr;
    NYM_ScrollWindow* scrollWindow = nullptr;
    NYM_Widget* placeholder = nullptr;
    int picturesInGrid = 0;
    int rowWidth = scrollWidth;
    bool extendingChoice = false;
    // Shapes chosen beside the current one, with their pictures.
    std::vector<std::pair<int, int>> alsoChosen;
};
