/*
 * Writes a PNG thumbnail of the editor's loaded map: a MapOverview on its own graphics system is
 * synced to the map and draws all of it, and the drawn picture is shrunk only when it is larger
 * than the square.
 */
#include "tools/kvmap/MapThumbnail.h"

#include "editor/MapEditor.h"
#include "engine/kit/ImageFileWriter.h"
#include "engine/world/MapOverview.h"
#include "engine/world/NYM_IsoMap.h"
#include "tools/kvmap/MapToolSession.h"

namespace {

// The session draws with graphics system 0; the overview needs one of its own.
constexpr int kOverviewSystem = 2;

} // namespace

bool MapThumbnail::write(int side, const std::string& path, std::string& error) {
    MapEditor* editor = session.editor();
    NYM_IsoMap* map = editor != nullptr ? editor->getMap() : nullptr;
    if (map == nullptr) {
        error = "no map is loaded";
        return false;
    }
    MapOverview overview(kOverviewSystem);
    overview.sync(map);
    overview.drawAll(*map);
    const QImage& drawn = overview.picture();
    if (drawn.isNull()) {
        error = "the map has no picture";
        return false;
    }
    // With side 160, a 900x300 overview becomes 160x53, while a 120x80 one is saved as drawn.
    const QImage fitted =
        drawn.width() > side || drawn.height() > side
            ? drawn.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : drawn;
    return ImageFileWriter::save(fitted, path, "PNG", error);
}
