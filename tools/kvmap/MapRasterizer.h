#pragma once

#include <QImage>

class MapToolSession;
class NYM_IsoMap;

// Draws the whole of the editor's current map with the engine's own renderer into one
// picture: every tile, object and label at full size, with room above the first rows for
// tall shapes. Map pixel (0, 0) lands at origin() in the picture.
class MapRasterizer {
public:
    struct Options {
        bool grid = false;   // the tile grid, as the editor shows it
        bool walk = false;   // blocked cells tinted
        bool labels = false; // NPC names and marks for links, monster sources, treasures
        double scale = 1.0;
    };

    explicit MapRasterizer(MapToolSession& session) : session(session) {}

    // An empty picture when no map is loaded.
    QImage render(const Options& options);

    // Where map pixel (0, 0) was drawn in the last picture, before scaling.
    int originX() const { return mapOriginX; }
    int originY() const { return mapOriginY; }

private:
    void addObjectLabels(NYM_IsoMap& map);
    void tintBlockedCells(QImage& picture, NYM_IsoMap& map) const;
    static int firstDrawnRow(const QImage& picture, int lastRowToCrop);

    MapToolSession& session;
    int mapOriginX = 0;
    int mapOriginY = 0;
};
