/*
 * Holds the editor's start-up resources and hands out colours, fonts, shape tables, screens and
 * animated tiles from them. The constructor registers the object as the one instance() returns,
 * and the destructor unregisters it only if it is still that object. loadColours fills two
 * parallel arrays, the colours and their names, and colour() searches them by name.
 * initializeShapeTables names the tables and prints the animation list. loadFonts fills the font
 * slots and only then builds the map and palette screens, passing them this object. animateTile
 * turns a run of consecutive shapes of a table into a looping animated shape.
 */
#include "editor/EditorResources.h"

#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/TileAnimationRule.h"
#include "editor/catalogue/AnimationNames.h"
#include "engine/gfx/MGL_Font.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_AnimatedShape.h"
#include "engine/shapes/NYM_PicTable.h"
#include "engine/shapes/NYM_Shape.h"
#include "engine/widgets/NYM_Screen.h"

#include <cstdio>

namespace {

// Set by every constructor and cleared by the destructor only while it still points at the dying
// object, so destroying an older object leaves a newer one registered.
EditorResources* liveInstance = nullptr;
constexpr const char* kSeparator = "============================================================\n";

} // namespace

EditorResources::EditorResources() : basePath(TileCatalogue::shapeBasePath) {
    liveInstance = this;
}

EditorResources::~EditorResources() {
    // The screens go first: the map's labels and the palette's widgets refer to the fonts
    // and colours.
    paletteEditor.reset();
    mapEditor.reset();
    // Without this check, destroying an older object after a newer one was made would unregister
    // the newer one.
    if (liveInstance == this)
        liveInstance = nullptr;
}

EditorResources* EditorResources::instance() {
    return liveInstance;
}

// The name a colour given by its channels is found under, e.g. 255, 215, 0 gives "255,215,0"; with
// no spaces, a lookup for "255, 215, 0" does not match.
std::string EditorResources::tripleName(int red, int green, int blue) {
    return std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue);
}

void EditorResources::loadColours() {
    const auto& entries = StartupResourceLists::colours();
    // Bounded by both sizes: list entries past the array are ignored, and slots past the list stay
    // null, which colour() skips.
    for (std::size_t i = 0; i < entries.size() && i < colours.size(); ++i) {
        const auto& entry = entries[i];
        if (entry.byName()) {
            colours[i] = std::make_unique<MGL_Color>(entry.name);
            colourNames[i] = entry.name;
        } else {
            colours[i] = std::make_unique<MGL_Color>(entry.red, entry.green, entry.blue);
            colourNames[i] = tripleName(entry.red, entry.green, entry.blue);
        }
    }
}

// Linear scan over the parallel arrays; a name with no filled slot gets missingColour, a
// default-constructed MGL_Color kept as a member so a reference to it can be returned.
const MGL_Color& EditorResources::colour(const std::string& name) const {
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (colours[i] != nullptr && colourNames[i] == name)
            return *colours[i];
    return missingColour;
}

void EditorResources::initializeShapeTables() {
    // The manager gets numShapeTableSlots slots, but only the first numShapeTables are named here.
    shapeTableManager = std::make_unique<MGL_ShapeTabManager>(numShapeTableSlots);
    std::printf("initializeShapeTables() - numShapeTables = %d\n", TileCatalogue::numShapeTables);
    for (int i = 0; i < TileCatalogue::numShapeTables; ++i)
        shapeTableManager->setTableName(i, TileCatalogue::shapeTablePath(i).c_str());
    std::printf("%s", kSeparator);
    // Lists each animation with the path of its first table; the flush makes each line appear at
    // once even when stdout is buffered.
    for (int i = 0; i < AnimationNames::count; ++i) {
        std::printf("%s - %s\n", AnimationNames::name(i).c_str(),
                    TileCatalogue::shapeTablePath(AnimationNames::firstTableOf(i)).c_str());
        std::fflush(stdout);
    }
    std::printf("%s", kSeparator);
    std::fflush(stdout);
    // Conversion after load is switched on only for the first numTileSets tables.
    for (int i = 0; i < TileCatalogue::numTileSets; ++i)
        shapeTableManager->setConvertAfterLoad(i, true);
}

void EditorResources::loadFonts() {
    const auto& names = StartupResourceLists::fontNames();
    for (std::size_t i = 0; i < names.size() && i < fonts.size(); ++i)
        fonts[i] = std::make_unique<MGL_Font>(names[i]);
    // The screens are built only after the font slots are filled; calling loadFonts again replaces
    // both screens.
    mapEditor = std::make_unique<MapEditor>(*this);
    paletteEditor = std::make_unique<MapEditor1>(*this);
}

// An index outside the array gives null instead of reading past it.
MGL_Font* EditorResources::font(int index) const {
    if (index < 0 || index >= static_cast<int>(fonts.size()))
        return nullptr;
    return fonts[static_cast<std::size_t>(index)].get();
}

// The graphics system is selected before the screen is shown on it; a null screen is only
// recorded.
void EditorResources::showScreen(NYM_Screen* screen, int system) {
    selectGraphicsSystem(system);
    shownScreen = screen;
    if (screen != nullptr)
        screen->showOn(system);
}

NYM_BaseShape* EditorResources::animateTile(NYM_PicTable* table, NYM_BaseShape* shape, int tileSet,
                                            int shapeIndex) {
    if (table == nullptr)
        return shape;
    // Tiles with no animation rule, or with no table, are returned as given.
    const auto animation = TileAnimationRule::find(tileSet, shapeIndex);
    // Without its first frame there is nothing to animate.
    if (!animation || table->getShape(animation->firstShape) == nullptr)
        return shape;
    auto* animated = new NYM_AnimatedShape(animation->frameCount);
    animated->setInterval(animation->periodMs);
    // Frames are copied in order and a missing shape ends the copy: firstShape 10 with frameCount
    // 4 and shape 12 missing sets frames 0 and 1 only.
    for (int i = 0; i < animation->frameCount; ++i) {
        NYM_BaseShape* frame = table->getShape(animation->firstShape + i);
        if (frame == nullptr)
            break;
        animated->setFrame(i, frame);
    }
    animated->start(1);
    return animated;
}
