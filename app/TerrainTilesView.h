#pragma once

#include "editor/catalogue/TerrainRules.h"

#include <QImage>
#include <QWidget>

#include <vector>

class EditorResources;

// The tiles of one tile set drawn large, with the terrain rules over them: a disc in the
// terrain's colour at each corner, a bar in the path's colour from the centre to each edge
// the path leaves by. A click near a corner or an edge's middle says which.
class TerrainTilesView : public QWidget {
    Q_OBJECT

public:
    static constexpr int scale = 2;
    static constexpr int tilesPerRow = 4;
    static constexpr int tileWidth = 96;
    static constexpr int tileHeight = 48;
    static constexpr int margin = 8;

    TerrainTilesView(EditorResources& resources, QWidget* parent);

    void showTileSet(int tileSet, const TerrainRules* rules);
    // The rules changed: draw again.
    void rulesChanged() { update(); }
    int tileSet() const { return shownSet; }
    int shapeCount() const { return static_cast<int>(pictures.size()); }
    // Where in the widget the corner (0..3) or edge (4..7) of a shape is.
    QPoint spotOf(int shape, int spot) const;

signals:
    // spot 0..3: the corners north, east, south, west; 4..7: the edges north-east,
    // south-east, south-west, north-west. Right: the right button (clears).
    void spotClicked(int shape, int spot, bool right);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect cellOf(int shape) const;

    EditorResources& resources;
    const TerrainRules* rules = nullptr;
    int shownSet = 0;
    std::vector<QImage> pictures;
};
