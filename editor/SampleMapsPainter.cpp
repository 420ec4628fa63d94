#include "editor/SampleMapsPainter.h"

#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "engine/world/NYM_IsoMap.h"

#include <algorithm>

namespace {

constexpr int kGrassSet = 1;
constexpr int kPlainGrass = 12;
constexpr int kGrassShapes = 32;

} // namespace

SampleMapsPainter::SampleMapsPainter(MapEditor& editor, MapEditor1& palette, int cells,
                                     std::uint32_t seed)
    : editor(editor), palette(palette), cells(cells), cols(cells / 2), rows(cells / 2),
      centreCol(cols / 2), centreRow(rows / 2), state(seed) {}

bool SampleMapsPainter::tileAt(int p, int q, int& col, int& row) const {
    // A step south-east moves half a tile right and down, a step north-east half a tile
    // right and up; odd rows sit half a tile to the right.
    const int centreX = centreCol * 2 + centreRow % 2;
    const int x = centreX + p + q; // in half tiles
    row = centreRow + p - q;
    if (row < 0 || row >= rows)
        return false;
    const int shifted = x - (row % 2 + 2) % 2;
    if (shifted < 0 || shifted % 2 != 0)
        return false;
    col = shifted / 2;
    return col < cols;
}

void SampleMapsPainter::setGround(int col, int row, int tileSet, int shape) {
    ground[key(col, row)] = {tileSet, shape};
}

void SampleMapsPainter::setUpper(int col, int row, int tileSet, int shape) {
    upper[key(col, row)] = {tileSet, shape};
}

void SampleMapsPainter::setObject(int col, int row, int tileSet, int shape) {
    objects[key(col, row)] = {tileSet, shape};
}

bool SampleMapsPainter::hasGround(int col, int row) const {
    return ground.count(key(col, row)) != 0;
}

bool SampleMapsPainter::hasUpper(int col, int row) const {
    return upper.count(key(col, row)) != 0;
}

int SampleMapsPainter::random(int n) {
    state = state * 1103515245u + 12345u;
    return n > 0 ? static_cast<int>((state >> 16) % static_cast<std::uint32_t>(n)) : 0;
}

void SampleMapsPainter::paint() {
    editor.createMap(cells, cells, 0);
    palette.showTileSet(kGrassSet);
    palette.pickPicture(kPlainGrass, kPlainGrass);
    editor.fillMap();
    // Some tufts and flowers among the plain grass.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            if (!hasGround(col, row) && random(3) == 0)
                setGround(col, row, kGrassSet, random(kGrassShapes));
    paintLayer(ground);
    paintLayer(upper);
    paintLayer(objects);
}

void SampleMapsPainter::paintLayer(const Layer& layer) {
    std::map<int, std::vector<std::pair<int, int>>> bySet; // tile set -> (key, shape)
    for (const auto& [where, piece] : layer)
        bySet[piece.tileSet].push_back({where, piece.shape});
    for (const auto& [tileSet, pieces] : bySet) {
        palette.showTileSet(tileSet);
        // A tile set the tree lacks leaves the palette as it was: paint nothing with it.
        if (palette.currentTileSet != tileSet || palette.currentTable == nullptr)
            continue;
        for (const auto& [where, shape] : pieces) {
            palette.pickPicture(shape, shape);
            placeAt(where % cols, where / cols);
        }
    }
}

void SampleMapsPainter::placeAt(int col, int row) {
    // The middle of the tile, which is also the middle of its anchor cell.
    int x = 0, y = 0;
    editor.getMap()->tileToScreen(col, row, x, y);
    editor.placeTile(x + MapEditor::tileWidth / 2 + 1, y + MapEditor::tileHeight / 2 + 1,
                     MapEditor::placeQuietly);
}
