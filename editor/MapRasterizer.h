#pragma once

#include <QImage>
#include <QRect>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EditorResources;
class NYM_IsoMap;

// Draws the editor's current map with the engine's own renderer, as `kvmap render` and the
// editor's Export As Image both do: every tile, object and label at full size, with room
// above the first rows for tall shapes (rows above the map that nothing reaches are left
// out), or only a given area of map pixels. The map is drawn in bands of rows into a surface
// of its own, through a map view scrolled to each band, so that every band draws only the
// rows of the map that reach into it, and the editor's own view and its surfaces are left
// as they were; a plain BMP of a large map is written band by band from the bottom up,
// straight into the file, without ever holding the whole picture. Map pixel (0, 0) lands at
// (originX(), originY()) in the picture.
class MapRasterizer {
public:
    struct Options {
        bool grid = false;   // the tile grid, as the editor shows it
        bool walk = false;   // blocked cells tinted
        bool labels = false; // NPC names and marks for links, monster sources, treasures
        double scale = 1.0;
        // The map pixels drawn; the whole map when unset.
        std::optional<QRect> area;
    };
    // Told the rows drawn so far of all rows; returning false cancels the picture.
    using Progress = std::function<bool(int rowsDone, int rowsTotal)>;

    explicit MapRasterizer(EditorResources& resources) : resources(resources) {}

    // Rows of one band. Fresh memory is dear and each band's surface is made once, while
    // a band costs a pass over the map rows near it: this balances the two.
    static constexpr int bandRows = 64;

    void setProgress(Progress progress) { reportProgress = std::move(progress); }

    // An empty picture when no map is loaded or the progress cancelled it.
    QImage render(const Options& options);
    // Writes the picture as BMP (or any format QImage writes, by the file's suffix), always
    // whole or not at all; false with `error` when there is no map, it was cancelled or the
    // file cannot be written.
    bool write(const Options& options, const std::string& path, std::string& error);

    // Whether the last picture was given up because the progress said so.
    bool wasCancelled() const { return cancelled; }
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
    class DisplayState;

    NYM_IsoMap* currentMap() const;
    static Geometry wholeMapGeometry(const NYM_IsoMap& map);
    static Geometry areaGeometry(const QRect& area);
    void prepare(NYM_IsoMap& map, const Options& options);
    bool drawBands(NYM_IsoMap& map, const Geometry& geometry, BandOrder order,
                   const BandSink& sink);
    bool writePlainBmp(NYM_IsoMap& map, const Geometry& geometry, const std::string& path,
                       std::string& error);
    QImage renderPrepared(NYM_IsoMap& map, const Options& options);
    static bool isBlankRow(const QImage& band, int row);
    // Labels the objects that carry none yet; returns the tiles it labelled.
    std::vector<std::pair<int, int>> addObjectLabels(NYM_IsoMap& map);
    void tintBlockedCells(QImage& picture, NYM_IsoMap& map) const;

    EditorResources& resources;
    Progress reportProgress;
    int mapOriginX = 0;
    int mapOriginY = 0;
    bool cancelled = false;
};
