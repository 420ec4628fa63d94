/*
 * Each stroke reseeds the generator with baseSeed plus its count, so one base seed replays the
 * same draws; lastLayer -1 marks no tile painted yet.
 */
#include "editor/TileBrush.h"

void TileBrush::beginStroke() {
    dice.seed(baseSeed + strokes++);
    lastLayer = -1;
}

int TileBrush::draw(const std::vector<int>& shapes) {
    std::uniform_int_distribution<std::size_t> pick(0, shapes.size() - 1);
    return shapes[pick(dice)];
}

bool TileBrush::stillOn(int layer, int col, int row) {
    if (layer == lastLayer && col == lastCol && row == lastRow)
        return true;
    lastLayer = layer;
    lastCol = col;
    lastRow = row;
    return false;
}
