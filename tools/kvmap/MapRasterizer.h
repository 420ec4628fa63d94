#pragma once

#include <QImage>

#include <functional>
#include <string>

class MapToolSession;
class NYM_IsoMap;

// Draws the whole of the editor's current map with the engine's own renderer: every tile,
// object and label at full size, with room above the first rows for tall shapes (rows
// above the map that nothing reaches are left out). The map is drawn in bands of rows on a
// surface of one band, through a map view scrolled to each band, so that every band draws
// only the rows of the map that reach into it; a plain BMP of a large map is written band
// by band from the bottom up, straight into the file, without ever holding the whole
// picture. Map pixel (0, 0) lands at (originX(), originY()) in the picture.
class MapRasterizer {
public:
    struct Options {
        bool grid = false;   // the tile grid, as the editor shows it
        bool walk = false;   // blocked cells tinted
        bool labels = false; // NPC names and marks for links, monster sources, treasures
        double scale = 1.0;
    };

    explicit MapRasterizer(MapToolSession& session) : session(session) {}

    // Rows of one band. Fresh memory is dear and each band's surfaces are made once, while
    // a band costs a pass over the map rows near it: this balances the two.
    static constexpr int bandRows = 64;

    // An empty picture when no map is loaded.
    QImage render(const Options& options);
    // Writes the picture as BMP (or any format QImage writes, by the file's suffix); false
    // with `error` when there is no map or the file cannot be written.
    bool write(const Options& options, const std::string& path, std::string& error);

    // Where map pixel (0, 0) was drawn in the last picture, before scaling.
    int originX() const { return mapOriginX; }
    int originY() const { return mapOriginY; }

private:
    // The picture's size and where map pixel (0, 0) lies in it before cropping; rows above
    // `cropLimit` may be left out when nothing is drawn on them.
    struct Geometry {
        int width = 0;
        int height = 0;
        int originX = 0;
        int originY = 0;
        int cropLimit = 0;
    };
    // Receives each band as a 16-bit picture and the picture row of its first row.
    using BandSink = std::function<bool(const QImage& band, int firstRow, int rowCount)>;
    enum class BandOrder { topDown, bottomUp };

    NYM_IsoMap* prepare(const Options& options, Geometry& geometry);
    bool drawBands(NYM_IsoMap& map, const Geometry& geometry, BandOrder order,
                   const BandSink& sink);
    bool writePlainBmp(NYM_IsoMap& map, const Geometry& geometry, const std::string& path,
                       std::string& error);
    static bool isBlankRow(const QImage& band, int row);
    void addObjectLabels(NYM_IsoMap& map);
    void tintBlockedCells(QImage& picture, NYM_IsoMap& map) const;

    MapToolSession& session;
    int mapOriginX = 0;
    int mapOriginY = 0;
};
