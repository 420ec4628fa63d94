/*
 * Lists the maps that WorldMapInfo::readTree returns, one row each, with incoming link counts from
 * linksInto and start maps from WorldLint. refresh rebuilds the whole table. It runs when the dock
 * is shown, when the map is replaced, and when the document's modified flag drops to false; while
 * the dock is hidden it does nothing. A double-click asks the frame to open the row's file inside
 * the maps folder.
 */
#include "app/MapsDock.h"

#include "app/CMainFrame.h"
#include "app/FrameMenus.h"
#include "editor/EditorResources.h"
#include "editor/MapDocumentSubscription.h"
#include "editor/WorldLint.h"
#include "editor/WorldMapInfo.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>

#include <map>

const QString MapsDock::title = QStringLiteral("Maps");

namespace {

// How many links of the other maps lead into each map, by key.
std::map<std::string, int> linksInto(const std::vector<WorldMapInfo>& maps) {
    // Seeding each map at 0 gives every listed file an entry, which refresh's at() needs.
    std::map<std::string, int> counts;
    for (const WorldMapInfo& map : maps)
        counts[map.file] = 0;
    for (const WorldMapInfo& from : maps)
        for (const WorldMapInfo::Link& link : from.links) {
            const std::string key = WorldMapInfo::keyOf(link.toMap);
            // The destination key is looked up as it is first, then with ".map" appended. A link
            // to "town" therefore counts for an entry "town.map" when there is no entry "town".
            const auto to = counts.count(key) != 0 ? counts.find(key) : counts.find(key + ".map");
            // Links to maps outside the list, and a map's links to itself, are not counted.
            if (to != counts.end() && to->first != from.file)
                ++to->second;
        }
    return counts;
}

} // namespace

MapsDock::MapsDock(EditorResources& resources, CMainFrame& frame)
    : QDockWidget(title, &frame), frame(frame) {
    setObjectName(QStringLiteral("mapsDock"));
    rows = new QTreeWidget(this);
    rows->setColumnCount(kColumnCount);
    rows->setHeaderLabels({QStringLiteral("Map"), QStringLiteral("Links In"),
                           QStringLiteral("Links"), QStringLiteral("Size"),
                           QStringLiteral("Monsters"), QStringLiteral("NPCs"),
                           QStringLiteral("Treasures")});
    rows->setRootIsDecorated(false);
    rows->setUniformRowHeights(true);
    // Without focus, the list leaves the keyboard with the map.
    rows->setFocusPolicy(Qt::NoFocus);
    setWidget(rows);
    connect(rows, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The Map column holds the file name, which is resolved inside the frame's maps folder.
        this->frame.openMapPath(QDir(this->frame.mapsFolder()).filePath(item->text(kMap)));
    });
    documentEvents = std::make_unique<MapDocumentSubscription>(resources.document());
    documentEvents->onMapReplaced = [this] { refresh(); };
    // Only the change to unmodified (for example after a save) rereads the folder; starting to
    // edit does not.
    documentEvents->onModifiedChanged = [this](bool modified) {
        if (!modified)
            refresh();
    };
    frame.addDockWidget(Qt::RightDockWidgetArea, this);
    hide();
    QAction* toggle = toggleViewAction();
    toggle->setText(QStringLiteral("&Maps"));
    toggle->setStatusTip(
        QStringLiteral("Show or hide the maps of the data tree and the links between them"));
    FrameMenus::viewMenu(frame)->addAction(toggle);
}

void MapsDock::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    refresh();
}

MapsDock::~MapsDock() = default;

void MapsDock::refresh() {
    // A hidden dock reads the folder when it is shown.
    if (isHidden())
        return;
    const std::vector<WorldMapInfo> maps = WorldMapInfo::readTree();
    const std::map<std::string, int> into = linksInto(maps);
    const std::set<std::string> starting = WorldLint::startingMaps();
    rows->clear();
    for (const WorldMapInfo& map : maps) {
        auto* item = new QTreeWidgetItem(rows);
        item->setText(kMap, QString::fromStdString(map.file));
        // Shows the tile counts doubled: 40 by 30 tiles reads "80 x 60".
        item->setText(kSize, QStringLiteral("%1 x %2").arg(map.tileCols * 2).arg(map.tileRows * 2));
        item->setText(kLinksOut, QString::number(map.links.size()));
        const int in = into.at(map.file);
        const bool start = starting.count(map.file) != 0;
        // A start map is never flagged, even with no links in: it reads "0 (start)". Only a
        // non-start map with 0 gets the note and the colour below.
        item->setText(kLinksIn, in == 0 && !start ? QStringLiteral("0 (nothing leads here)")
                                : start           ? QStringLiteral("%1 (start)").arg(in)
                                                  : QString::number(in));
        item->setText(kMonsters, QString::number(map.monsters));
        item->setText(kNpcs, QString::number(map.npcs));
        item->setText(kTreasures, QString::number(map.treasures));
        if (in == 0 && !start)
            item->setForeground(kLinksIn, QColor(200, 60, 0));
    }
    for (int column = 0; column < kColumnCount; ++column)
        rows->resizeColumnToContents(column);
}
