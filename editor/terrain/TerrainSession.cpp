/*
 * Holds the terrain rules, the TerrainChoices built from them, the chosen terrain and path, and
 * the stroke under way. A stroke is beginStroke, then any number of paintTerrainAt or drawPathTo
 * calls, then endStroke. Each brush call runs inside recordPart, which adds its map changes to the
 * TerrainStrokeCommand. endStroke pushes that command onto the document history only if it changes
 * saved content. setRules and beginStroke close any open stroke first, and messages go to the
 * status bar's message pane and are kept for note().
 */
#include "editor/terrain/TerrainSession.h"

#include "editor/EditorResources.h"
#include "editor/MapDocument.h"
#include "editor/MapEditor.h"
#include "editor/StatusPanes.h"
#include "editor/commands/TerrainStrokeCommand.h"
#include "editor/terrain/MapTerrainGrid.h"
#include "editor/terrain/PathBrush.h"
#include "editor/terrain/TerrainBrush.h"
#include "editor/terrain/TerrainRulesFile.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_PicTable.h"

TerrainSession::TerrainSession(MapEditor& editor) : editor(editor) {}

TerrainSession::~TerrainSession() = default;

bool TerrainSession::loadRules(const std::string& path) {
    MGL_ShapeTabManager* tables = editor.getResources().shapeTables();
    // The parser gets each tile set's shape count from the editor's shape tables, or -1 when no
    // tables are loaded or the set has no table.
    const auto shapes = [tables](int tileSet) {
        NYM_PicTable* table = tables != nullptr ? tables->getTable(tileSet) : nullptr;
        return table != nullptr ? table->getCount() : -1;
    };
    TerrainRules read;
    if (!TerrainRulesFile::read(path, read, error, shapes)) {
        // On failure the brushes go off: choices is cleared, the rules are emptied, error keeps
        // the reader's message, and the listener is told.
        choices.reset();
        terrainRules = TerrainRules();
        notify();
        return false;
    }
    // Clearing error first means a later beginStroke without rules no longer reports the old
    // refusal.
    error.clear();
    setRules(read);
    return true;
}

void TerrainSession::setRules(const TerrainRules& rules) {
    // Any open stroke is closed before terrainRules and choices are replaced.
    endStroke();
    terrainRules = rules;
    // Empty rules leave choices null, which hasRules reports as brushes off. Indices past the new
    // lists fall back to 0; for example, chosenTerrain 5 with three terrains becomes 0. With no
    // terrains at all, 0 is still out of range, and paintTerrainAt guards against that.
    choices = terrainRules.isEmpty() ? nullptr : std::make_unique<TerrainChoices>(terrainRules);
    if (chosenTerrain >= static_cast<int>(terrainRules.terrains().size()))
        chosenTerrain = 0;
    if (chosenPath >= static_cast<int>(terrainRules.paths().size()))
        chosenPath = 0;
    notify();
}

void TerrainSession::setTerrain(int terrain) {
    chosenTerrain = terrain;
    notify();
}

void TerrainSession::setPath(int path) {
    chosenPath = path;
    notify();
}

void TerrainSession::notify() {
    if (changed)
        changed();
}

void TerrainSession::say(const std::string& text) {
    lastNote = text;
    StatusPanes::write(StatusPanes::messagePane, text);
}

void TerrainSession::beginStroke(const char* stepName) {
    endStroke();
    // Without rules or a map, stroke stays null, so the paint and draw calls return at once until
    // the next press.
    if (!hasRules() || editor.getMap() == nullptr) {
        say(error.empty() ? "No terrain rules: the terrain and path brushes are off"
                          : "Terrain rules refused: " + error);
        return;
    }
    stroke = std::make_unique<TerrainStrokeCommand>(stepName);
    // -1 marks that no tile has been visited yet, so paintTerrainAt paints on its first call and
    // drawPathTo only takes the start tile.
    lastCol = lastRow = -1;
    // What the last stroke had to say is not this one's.
    if (!lastNote.empty())
        say(std::string());
    // This is paired with endRecordedChange in endStroke.
    editor.document().beginRecordedChange();
}

template <typename Edit> void TerrainSession::recordPart(Edit edit) {
    // Each part is recorded under its own MapDocumentBatch and appended to the open stroke; every
    // caller has checked that stroke is not null.
    MapDocumentBatch batch(editor.document());
    stroke->add(editor.recordChanges(edit));
}

void TerrainSession::paintTerrainAt(int x, int y) {
    int col = 0, row = 0;
    editor.tileUnder(x, y, col, row);
    // Events that stay on the last tile are ignored, so one tile is not repainted on every pointer
    // move.
    if (stroke == nullptr || (col == lastCol && row == lastRow) ||
        !editor.insideLayerGrid(col, row, MapLayers::ground) ||
        chosenTerrain >= static_cast<int>(terrainRules.terrains().size()))
        return;
    lastCol = col;
    lastRow = row;
    TerrainBrush::Result result;
    recordPart([&] {
        MapTerrainGrid grid(editor);
        result = TerrainBrush(*choices, grid, random)
                     .paint(TerrainBrush::cornersOfTile(col, row), chosenTerrain);
    });
    const std::string& name = terrainRules.terrains()[static_cast<std::size_t>(chosenTerrain)].name;
    // incomplete is reported in place of widened when both are set.
    if (result.incomplete)
        say("Some tiles have no way to " + name + " in the terrain rules: seams are left");
    else if (result.widened)
        say("The tile sets lack that combination of corners: " + name +
            " was widened until every tile fits");
}

void TerrainSession::drawPathTo(int x, int y) {
    int col = 0, row = 0;
    editor.tileUnder(x, y, col, row);
    if (stroke == nullptr || (col == lastCol && row == lastRow) ||
        !editor.insideLayerGrid(col, row, MapLayers::ground) ||
        chosenPath >= static_cast<int>(terrainRules.paths().size()))
        return;
    // The first tile of a drag only becomes the start. Each later move draws from the previous
    // tile to this one, so a single click draws nothing.
    if (lastCol < 0) {
        lastCol = col;
        lastRow = row;
        return;
    }
    PathBrush::Result result;
    recordPart([&] {
        MapTerrainGrid grid(editor);
        result = PathBrush(*choices, grid, random).draw(lastCol, lastRow, col, row, chosenPath);
    });
    lastCol = col;
    lastRow = row;
    if (result.blocked)
        say("The " + terrainRules.paths()[static_cast<std::size_t>(chosenPath)].name +
            " cannot cross those tiles: no piece of it lies over their ground");
}

void TerrainSession::endStroke() {
    if (stroke == nullptr)
        return;
    // Ground tiles reset the cells they cover; the upper layer blocks its cells again.
    recordPart([&] { editor.refreshImpassables(); });
    // A stroke that changed no saved content is dropped here, but the recorded change is still
    // ended and the view refreshed.
    std::unique_ptr<TerrainStrokeCommand> done = std::move(stroke);
    MapDocument& document = editor.document();
    if (done->changesSavedContent())
        document.history().push(std::move(done));
    document.endRecordedChange();
    editor.refreshMapView();
}
