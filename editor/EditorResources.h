#pragma once

#include "editor/MapDocument.h"
#include "editor/catalogue/StartupResourceLists.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/base/NYM_String.h"
#include "engine/gfx/MGL_Color.h"

#include <array>
#include <memory>
#include <string>

class MGL_Font;
class MGL_ShapeTabManager;
class MapEditor;
class MapEditor1;
class NYM_BaseShape;
class NYM_PicTable;
class NYM_Screen;

// The editor's start-up resources, held for the whole run: the document (history), the
// named colours, the fonts, the shape-table manager, the map and palette screens and the
// layer of every tile set. One object exists; screens and callbacks reach it through
// instance().
class EditorResources {
public:
    static constexpr int numShapeTableSlots = 1530;
    static constexpr int animationSeparatorWidth = 60;

    EditorResources();
    EditorResources(const EditorResources&) = delete;
    EditorResources& operator=(const EditorResources&) = delete;
    ~EditorResources();

    // The object made last (and not yet destroyed), or null.
    static EditorResources* instance();

    // Creates the 36 named colours for the current graphics system's pixel format.
    void loadColours();
    // Creates the shape-table manager and names its 1529 tables; reads nothing from disk.
    void initializeShapeTables();
    // Names the 12 fonts (each is read when first used: a run that draws no text never
    // starts the font machinery), then builds the map screen and the palette screen.
    void loadFonts();
    // Selects graphics system `system`, remembers `screen` and shows it there.
    void showScreen(NYM_Screen* screen, int system);

    // The tile as the map shows it: a looping animation for flags, fountains and house
    // chimneys (made from consecutive shapes of `table`, owned by the caller), else `shape`.
    NYM_BaseShape* animateTile(NYM_PicTable* table, NYM_BaseShape* shape, int tileSet,
                               int shapeIndex);

    // A colour by its name in the start-up list ("white", "gold", ...); the last entry of
    // the list for a triple given as "r,g,b"; black for a name that is not in the list.
    const MGL_Color& colour(const std::string& name) const;
    MGL_Font* font(int index) const;
    MGL_Font* labelFont() const { return font(StartupResourceLists::labelFont); }
    int layerOfTileSet(int tileSet) const { return TileCatalogue::layerOf(tileSet); }
    const char* shapeBasePath() const { return basePath.c_str(); }

    // The edited map's history, modified state and listeners.
    MapDocument& document() { return mapDocument; }
    MGL_ShapeTabManager* shapeTables() const { return shapeTableManager.get(); }
    MapEditor* mapScreen() const { return mapEditor.get(); }
    MapEditor1* paletteScreen() const { return paletteEditor.get(); }
    NYM_Screen* currentScreen() const { return shownScreen; }

private:
    static std::string tripleName(int red, int green, int blue);

    NYM_Screen* shownScreen = nullptr;
    MapDocument mapDocument;
    NYM_String basePath;
    std::array<std::unique_ptr<MGL_Color>, StartupResourceLists::numColours> colours;
    std::array<std::string, StartupResourceLists::numColours> colourNames;
    std::array<std::unique_ptr<MGL_Font>, StartupResourceLists::numFonts> fonts;
    std::unique_ptr<MGL_ShapeTabManager> shapeTableManager;
    std::unique_ptr<MapEditor> mapEditor;
    std::unique_ptr<MapEditor1> paletteEditor;
    MGL_Color missingColour;
};
