/*
 * Shows every map file from MapFolder as a box with its thumbnail and name, with arrows for links
 * between maps. Boxes are placed in columns by link distance from the starting maps. refresh
 * rebuilds everything when the dock is shown and whenever the document turns unmodified; it asks
 * WorldThumbnails for pictures, and pictureReady repaints the boxes whose pictures arrive later.
 * WorldCanvas paints from the dock's placed and links and passes left clicks to clickAt, which
 * opens a map, or opens a link's source map and shows that link.
 */
#include "app/WorldViewDock.h"

#include "app/CMainFrame.h"
#include "app/FrameMenus.h"
#include "app/ObjectActions.h"
#include "app/WorldThumbnails.h"
#include "editor/EditorResources.h"
#include "editor/MapDocumentSubscription.h"
#include "editor/MapFolder.h"
#include "editor/WorldLint.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QtMath>

#include <algorithm>
#include <map>
#include <set>

const QString WorldViewDock::title = QStringLiteral("World");

namespace {

constexpr int kPadding = 4;
constexpr int kPictureWidth = WorldThumbnails::pictureSide;
// Picture areas are half as high as wide, 160x80, which makes a box 168 wide and 80 + 18 + 8 = 106
// high.
constexpr int kPictureHeight = WorldThumbnails::pictureSide / 2;
constexpr int kNameHeight = 18;
constexpr int kBoxWidth = kPictureWidth + 2 * kPadding;
constexpr int kBoxHeight = kPictureHeight + kNameHeight + 2 * kPadding;
constexpr int kLayerGap = 70;
constexpr int kRowGap = 28;
constexpr int kMargin = 16;
constexpr int kArrowHead = 8;
constexpr int kClickReach = 10;
// Frame colour for maps that no link leads into; their frame is also drawn thicker.
const QColor kNotLinked(230, 110, 0);

} // namespace

// The picture itself, inside a scroll area.
class WorldCanvas : public QWidget {
public:
    explicit WorldCanvas(WorldViewDock& dock) : QWidget(&dock), dock(dock) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), palette().base());
        painter.setPen(QPen(palette().text().color(), 1.5));
        // Arrows are painted before boxes so the boxes cover their ends; from and to index placed,
        // which layOut builds together with links.
        for (const WorldViewDock::Arrow& arrow : dock.links) {
            const QRect& from = dock.placed[static_cast<std::size_t>(arrow.from)].box;
            const QRect& to = dock.placed[static_cast<std::size_t>(arrow.to)].box;
            drawArrow(painter, from, to);
        }
        for (const WorldViewDock::Node& node : dock.placed) {
            painter.setBrush(palette().button());
            painter.setPen(QPen(node.linkedInto ? palette().text().color() : kNotLinked,
                                node.linkedInto ? 1.5 : 3));
            painter.drawRoundedRect(node.box, 6, 6);
            if (!node.picture.isNull())
                drawPicture(painter, node.picture, node.pictureArea());
            painter.setPen(palette().buttonText().color());
            painter.drawText(node.nameArea(), Qt::AlignCenter, QString::fromStdString(node.file));
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            dock.clickAt(event->position().toPoint());
    }

private:
    // As large as the area allows, its proportions kept, centred.
    static void drawPicture(QPainter& painter, const QImage& shown, const QRect& area) {
        QSize size = shown.size();
        // Scaling keeps proportions, so a 160x120 picture fitted into 160x80 becomes 80 high and
        // proportionally narrower.
        size.scale(area.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(area.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, shown);
    }

    // How far from a box's centre a line in direction (dx, dy) leaves the box.
    static qreal exitDistance(qreal dx, qreal dy) {
        // 1e9 stands in for a side the line never crosses. For a horizontal line (dx 1, dy 0) the
        // result is 84, half a box width.
        const qreal alongX = dx != 0 ? (kBoxWidth / 2.0) / std::abs(dx) : 1e9;
        const qreal alongY = dy != 0 ? (kBoxHeight / 2.0) / std::abs(dy) : 1e9;
        return std::min(alongX, alongY);
    }

    // From the edge of one box to the edge of the other, with a head; a link and its way
    // back are drawn side by side.
    static void drawArrow(QPainter& painter, const QRect& from, const QRect& to) {
        QLineF line(from.center(), to.center());
        if (line.length() < 1)
            return;
        const QPointF unit = (line.p2() - line.p1()) / line.length();
        // The line is shifted 4 pixels to the left of its direction; a link in the opposite
        // direction has the opposite unit vector, so its shift falls on the other side and the two
        // lines are 8 pixels apart.
        const QPointF side(-unit.y() * 4, unit.x() * 4);
        // Starting 2 pixels past the box edge keeps arrow ends off the frames.
        const qreal edge = exitDistance(unit.x(), unit.y()) + 2;
        const QLineF shown(line.p1() + unit * edge + side, line.p2() - unit * edge + side);
        painter.drawLine(shown);
        const QPointF tip = shown.p2();
        const QPointF left(-unit.y(), unit.x());
        // Each head stroke goes 8 pixels back along the line and 4 pixels to one side.
        painter.drawLine(tip, tip - unit * kArrowHead + left * (kArrowHead / 2.0));
        painter.drawLine(tip, tip - unit * kArrowHead - left * (kArrowHead / 2.0));
    }

    WorldViewDock& dock;
};

QRect WorldViewDock::Node::pictureArea() const {
    return QRect(box.left() + kPadding, box.top() + kPadding, kPictureWidth, kPictureHeight);
}

QRect WorldViewDock::Node::nameArea() const {
    // The name strip begins under the picture and is 22 high, so 4 + 80 + 22 fills the box height
    // of 106.
    return QRect(box.left(), box.top() + kPadding + kPictureHeight, box.width(),
                 kNameHeight + kPadding);
}

WorldViewDock::WorldViewDock(EditorResources& resources, CMainFrame& frame)
    : QDockWidget(title, &frame), frame(frame), mapPictures(new WorldThumbnails(this)) {
    setObjectName(QStringLiteral("worldViewDock"));
    connect(mapPictures, &WorldThumbnails::pictureReady, this,
            [this](const QString& path) { pictureReady(path); });
    auto* scroller = new QScrollArea(this);
    picture = new WorldCanvas(*this);
    scroller->setWidget(picture);
    setWidget(scroller);
    documentEvents = std::make_unique<MapDocumentSubscription>(resources.document());
    // Only the change to unmodified refreshes; edits that mark the document modified leave the
    // picture alone.
    documentEvents->onModifiedChanged = [this](bool modified) {
        if (!modified)
            refresh();
    };
    frame.addDockWidget(Qt::BottomDockWidgetArea, this);
    // The dock starts hidden; refresh does nothing while hidden, so the first real refresh comes
    // from showEvent.
    hide();
    QAction* toggle = toggleViewAction();
    toggle->setText(QStringLiteral("&World"));
    toggle->setStatusTip(
        QStringLiteral("Show or hide the maps of the data tree joined by their links"));
    FrameMenus::viewMenu(frame)->addAction(toggle);
}

WorldViewDock::~WorldViewDock() = default;

void WorldViewDock::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    showWholeRow();
    refresh();
}

// A dock squeezed under the map would cut the pictures in half: it opens at least one row of
// boxes high (the person's own larger size is kept).
void WorldViewDock::showWholeRow() {
    // Example: 106 + 32 plus one scroll bar and a title bar.
    const int wanted = kBoxHeight + 2 * kMargin + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                       style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // A floating dock is left as it is, and a docked one is only ever grown here.
    if (!isFloating() && height() < wanted)
        frame.resizeDocks({this}, {wanted}, Qt::Vertical);
}

void WorldViewDock::refresh() {
    if (isHidden())
        return;
    std::vector<QString> paths;
    // paths is filled in step with the returned maps, so both share the same index.
    const std::vector<WorldMapInfo> maps = readMaps(paths);
    layOut(maps, paths);
    for (Node& node : placed)
        node.picture = mapPictures->picture(node.path);
    picture->update();
}

std::vector<WorldMapInfo> WorldViewDock::readMaps(std::vector<QString>& paths) {
    std::vector<WorldMapInfo> maps;
    // Files readFile cannot read are left out of both vectors, keeping them aligned.
    for (const std::string& path : MapFolder::mapFiles())
        if (std::optional<WorldMapInfo> info = WorldMapInfo::readFile(path)) {
            maps.push_back(std::move(*info));
            paths.push_back(QString::fromStdString(path));
        }
    return maps;
}

void WorldViewDock::pictureReady(const QString& path) {
    for (Node& node : placed)
        if (node.path == path) {
            node.picture = mapPictures->picture(path);
            // Only the box whose picture arrived is repainted.
            picture->update(node.box);
        }
}

// Layers by links from the starting maps; maps they do not reach are laid out the same way
// from a map nothing leads into.
void WorldViewDock::layOut(const std::vector<WorldMapInfo>& maps,
                           const std::vector<QString>& mapPaths) {
    placed.clear();
    links.clear();
    std::map<std::string, int> index;
    for (const WorldMapInfo& map : maps)
        index.emplace(map.file, static_cast<int>(index.size()));
    // Resolves a link target to a map index by its key, then by the key with ".map" appended, or
    // -1 when neither names a loaded map.
    auto target = [&](const std::string& toMap) {
        const std::string key = WorldMapInfo::keyOf(toMap);
        auto at = index.find(key);
        if (at == index.end())
            at = index.find(key + ".map");
        return at == index.end() ? -1 : at->second;
    };
    std::vector<int> layer(maps.size(), -1);
    std::vector<bool> into(maps.size(), false);
    for (std::size_t k = 0; k < maps.size(); ++k)
        for (const WorldMapInfo::Link& link : maps[k].links) {
            const int to = target(link.toMap);
            // Links to unknown maps and links of a map to itself get no arrow and do not count as
            // leading into a map.
            if (to < 0 || to == static_cast<int>(k))
                continue;
            links.push_back({static_cast<int>(k), to, link.name});
            into[static_cast<std::size_t>(to)] = true;
        }
    std::vector<int> pending;
    // Breadth-first from pending[from]: each map reached gets one layer more than its source, and
    // maps that already have a layer keep it. Indices are used instead of iterators because
    // pending grows while it is walked.
    auto spread = [&](std::size_t from) {
        for (std::size_t next = from; next < pending.size(); ++next)
            for (const Arrow& arrow : links)
                if (arrow.from == pending[next] && layer[static_cast<std::size_t>(arrow.to)] < 0) {
                    layer[static_cast<std::size_t>(arrow.to)] =
                        layer[static_cast<std::size_t>(arrow.from)] + 1;
                    pending.push_back(arrow.to);
                }
    };
    // Starting maps that are not among the loaded maps are skipped; the rest all go in layer 0.
    for (const std::string& start : WorldLint::startingMaps())
        if (index.count(start) != 0) {
            pending.push_back(index.at(start));
            layer[static_cast<std::size_t>(pending.back())] = 0;
        }
    spread(0);
    // What the starting maps do not reach starts anew from a map nothing leads into (else
    // from the first left), in the first layer.
    for (;;) {
        // Each pass gives at least the root a layer, so the loop ends once every map has one.
        std::size_t root = maps.size();
        for (std::size_t k = 0; k < maps.size() && root == maps.size(); ++k)
            if (layer[k] < 0 && !into[k])
                root = k;
        // Needed when every map left is linked into, for example a cycle a -> b -> a that nothing
        // else reaches; the first such map in order becomes the root.
        for (std::size_t k = 0; k < maps.size() && root == maps.size(); ++k)
            if (layer[k] < 0)
                root = k;
        if (root == maps.size())
            break;
        layer[root] = 0;
        const std::size_t from = pending.size();
        pending.push_back(static_cast<int>(root));
        spread(from);
    }
    std::map<int, int> rowsUsed;
    QSize size(0, 0);
    for (std::size_t k = 0; k < maps.size(); ++k) {
        const int column = layer[k];
        // The row counts the maps already placed in that column, in map order. The third map in
        // layer 1 gets row 2 and a box at x = 16 + 238 = 254, y = 16 + 2 * 134 = 284.
        const int row = rowsUsed[column]++;
        const QRect box(kMargin + column * (kBoxWidth + kLayerGap),
                        kMargin + row * (kBoxHeight + kRowGap), kBoxWidth, kBoxHeight);
        placed.push_back({maps[k].file, mapPaths[k], box, into[k], QImage()});
        size = size.expandedTo(QSize(box.right() + kMargin, box.bottom() + kMargin));
    }
    // The canvas is made as large as the farthest box plus the margin, so the scroll area can
    // reach every box.
    picture->resize(size);
}

QPoint WorldViewDock::arrowMiddle(const QRect& from, const QRect& to) {
    // Uses the box centres, not the shifted line drawArrow paints, so the click point lies up to 4
    // pixels off the drawn arrow.
    return (from.center() + to.center()) / 2;
}

bool WorldViewDock::clickAt(QPoint point) {
    for (const Node& node : placed)
        if (node.box.contains(point)) {
            // A copy, so the path stays valid even if opening the map leads to a refresh that
            // rebuilds placed.
            const QString path = node.path;
            frame.openMapPath(path);
            return true;
        }
    // The arrow whose middle is nearest, within reach.
    const Arrow* nearest = nullptr;
    // Manhattan distances up to 20 pixels count; on a tie the earlier arrow is kept.
    int nearestDistance = 2 * kClickReach + 1;
    for (const Arrow& arrow : links) {
        const QPoint middle = arrowMiddle(placed[static_cast<std::size_t>(arrow.from)].box,
                                          placed[static_cast<std::size_t>(arrow.to)].box);
        const int distance = (middle - point).manhattanLength();
        if (distance < nearestDistance) {
            nearest = &arrow;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr)
        return false;
    const QString source = placed[static_cast<std::size_t>(nearest->from)].path;
    const std::string linkName = nearest->linkName;
    // The link is shown only if its source map opened; the click still counts as handled either
    // way.
    if (frame.openMapPath(source))
        frame.objects()->showLink(linkName);
    return true;
}
