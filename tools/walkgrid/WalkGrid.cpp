/*
 * Builds a map's walk grid from the editor's reachability cells and saves it two ways: a binary
 * file of a magic and width and height header followed by the cells, and a PNG of blocked red and
 * passable pale squares. fromMap fills the grid before write or writePicture use it, and both
 * report write failures through error.
 */
#include "tools/walkgrid/WalkGrid.h"

#include "engine/base/AtomicFileWriter.h"
#include "engine/kit/ImageFileWriter.h"

#include "editor/MapReachability.h"
#include "engine/world/NYM_IsoMap.h"

#include <QColor>
#include <QImage>

#include <algorithm>

namespace {

const QColor kPassableColour(235, 235, 225);
const QColor kBlockedColour(150, 20, 20);

// Emits the four bytes least significant first, so 0x00000102 becomes 02 01 00 00, which gives the
// little-endian header words.
void appendWord(QByteArray& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
}

} // namespace

WalkGrid WalkGrid::fromMap(NYM_IsoMap& map) {
    WalkGrid grid;
    grid.width = map.getCellCols();
    grid.height = map.getCellRows();
    grid.cells = MapReachability::walkGridOf(map);
    return grid;
}

int WalkGrid::blockedCount() const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), kBlocked));
}

bool WalkGrid::write(const std::string& path, std::string& error) const {
    QByteArray bytes(kMagic, sizeof kMagic);
    appendWord(bytes, static_cast<std::uint32_t>(width));
    appendWord(bytes, static_cast<std::uint32_t>(height));
    bytes.append(reinterpret_cast<const char*>(cells.data()), static_cast<qsizetype>(cells.size()));
    return AtomicFileWriter::writeFile(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &error);
}

bool WalkGrid::writePicture(const std::string& path, std::string& error) const {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            picture.setPixelColor(col, row,
                                  cells[static_cast<std::size_t>(col + row * width)] == kBlocked
                                      ? kBlockedColour
                                      : kPassableColour);
    // Scaling after drawing turns each cell into a kPictureScale-sided block, so a 10 × 5 grid
    // becomes a 40 × 20 picture.
    picture = picture.scaled(width * kPictureScale, height * kPictureScale);
    return ImageFileWriter::save(picture, path, "PNG", error);
}
