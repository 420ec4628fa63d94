#pragma once

#include "editor/catalogue/TerrainRules.h"
#include "editor/terrain/TerrainChoices.h"

#include <functional>
#include <memory>
#include <random>
#include <string>

class MapEditor;
class TerrainStrokeCommand;

// The terrain and path brushes as the map screen offers them to the tools: the rules of the
// data tree, the chosen terrain and path, and the stroke under way, which becomes one undo
// step at its release.
class TerrainSession {
public:
    static constexpr const char* terrainStepName = "Terrain";
    static constexpr const char* pathStepName = "Path";

    explicit TerrainSession(MapEditor& editor);
    ~TerrainSession();

    // Reads the rules file; a damaged one is refused (rulesError() gives the line and the
    // reason) and the brushes are off until good rules arrive.
    bool loadRules(const std::string& path);
    void setRules(const TerrainRules& rules);
    const TerrainRules& rules() const { return terrainRules; }
    bool hasRules() const { return choices != nullptr; }
    const std::string& rulesError() const { return error; }

    int terrain() const { return chosenTerrain; }
    int path() const { return chosenPath; }
    void setTerrain(int terrain);
    void setPath(int path);
    // Told when the rules or the choices change.
    void setChangeListener(std::function<void()> listener) { changed = std::move(listener); }
    void reseed(unsigned seed) { random.seed(seed); }

    // One stroke: press, the pointer's moves (map points), release.
    void beginStroke(const char* stepName);
    void paintTerrainAt(int x, int y);
    void drawPathTo(int x, int y);
    void endStroke();
    bool strokeOpen() const { return stroke != nullptr; }
    // What the last stroke had to do beyond the brush, for the status bar; empty when nothing.
    const std::string& note() const { return lastNote; }

private:
    void notify();
    template <typename Edit> void recordPart(Edit edit);
    void say(const std::string& text);

    MapEditor& editor;
    TerrainRules terrainRules;
    std::unique_ptr<TerrainChoices> choices;
    std::string error;
    int chosenTerrain = 0;
    int chosenPath = 0;
    std::mt19937 random{1};
    std::function<void()> changed;
    std::unique_ptr<TerrainStrokeCommand> stroke;
    int lastCol = -1;
    int lastRow = -1;
    std::string lastNote;
};
