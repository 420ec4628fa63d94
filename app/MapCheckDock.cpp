/*
 * Runs the map checks on the open map, lists their findings in a four-column tree and, on a
 * double-click, centres the map view on a finding's cell. The findings vector is the shared state:
 * each row keeps its finding's index under kIndexRole, and showFinding looks the finding up there
 * again. The document subscription keeps the list current: replacing the map rechecks at once,
 * while content edits restart a single-shot timer so that a burst of edits leads to one recheck.
 * Check Map and the checkable Unreachable Cells command go into the frame's View menu, and the
 * latter switches the overlay's tint.
 */
#include "app/MapCheckDock.h"

#include "app/CMainFrame.h"
#include "editor/WorldLint.h"

#include <QFileInfo>

#include "app/CKVMapMakerView.h"
#include "app/FrameMenus.h"
#include "app/KeyBindings.h"
#include "app/KitSurfaceWidget.h"
#include "app/UnreachableOverlay.h"
#include "editor/EditorResources.h"
#include "editor/MapDocumentSubscription.h"
#include "editor/MapEditor.h"
#include "editor/MapLint.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"

#include <QAction>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QTreeWidget>

const QString MapCheckDock::title = QStringLiteral("Map Check");
const QString MapCheckDock::checkText = QStringLiteral("&Check Map");
const QString MapCheckDock::overlayText = QStringLiteral("&Unreachable Cells");
const QString MapCheckDock::cleanText = QStringLiteral("No findings: the map is clean.");

namespace {

// The order matches the header labels set in the constructor, and kColumnCount sizes the tree.
enum Column { kSeverity, kRule, kCell, kMessage, kColumnCount };
// Only real findings carry this data on column 0; the "clean" row has none, so a double-click on
// it does nothing.
constexpr int kIndexRole = Qt::UserRole;

} // namespace

MapCheckDock::MapCheckDock(EditorResources& resources, QMainWindow& frame, KitSurfaceWidget& view)
    : QDockWidget(title, &frame), resources(resources), view(view) {
    setObjectName(QStringLiteral("mapCheckDock"));
    table = new QTreeWidget(this);
    table->setColumnCount(kColumnCount);
    table->setHeaderLabels({QStringLiteral("Severity"), QStringLiteral("Rule"),
                            QStringLiteral("Cell"), QStringLiteral("Finding")});
    table->setRootIsDecorated(false);
    table->setUniformRowHeights(true);
    table->header()->setStretchLastSection(true);
    setWidget(table);
    connect(table, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const QVariant index = item->data(0, kIndexRole);
        if (index.isValid())
            showFinding(index.toInt());
    });
    // Must exist before addCommands, which connects the overlay command's toggled signal to it.
    tintLayer = new UnreachableOverlay(resources, view);
    frame.addDockWidget(Qt::BottomDockWidgetArea, this);
    hide();
    addCommands(frame);
    recheckTimer.setSingleShot(true);
    recheckTimer.setInterval(recheckDelayMs);
    connect(&recheckTimer, &QTimer::timeout, this, &MapCheckDock::recheck);
    documentEvents = std::make_unique<MapDocumentSubscription>(resources.document());
    // The findings of the last map would point at cells of this one.
    documentEvents->onMapReplaced = [this] {
        // Stopping a pending timer makes the immediate recheck the only one for this change.
        recheckTimer.stop();
        // A hidden dock that still holds findings rechecks as well, because those findings name
        // cells of the old map.
        if (isVisible() || !findings.empty())
            recheck();
    };
    documentEvents->onContentChanged = [this] {
        // start() restarts a running single-shot timer, so each edit pushes the recheck back:
        // edits every 100 ms for a second give one recheck 250 ms after the last edit. Edits made
        // while the dock is hidden trigger no recheck.
        if (isVisible())
            recheckTimer.start();
    };
}

MapCheckDock::~MapCheckDock() = default;

void MapCheckDock::addCommands(QMainWindow& frame) {
    QMenu* menu = FrameMenus::viewMenu(frame);
    check = menu->addAction(checkText);
    KeyBindings::bind(check, KeyBindings::checkMapAction);
    // The shortcut works from any window of the application, not only the one holding the action.
    check->setShortcutContext(Qt::ApplicationShortcut);
    connect(check, &QAction::triggered, this, &MapCheckDock::checkMap);
    overlay = menu->addAction(overlayText);
    overlay->setCheckable(true);
    connect(overlay, &QAction::toggled, tintLayer, &UnreachableOverlay::setTintVisible);
}

void MapCheckDock::checkMap() {
    recheck();
    show();
    raise();
}

void MapCheckDock::recheck() {
    MapEditor* editor = resources.mapScreen();
    // Cleared first, so with no editor or no map the list shows only the clean row.
    findings.clear();
    if (editor != nullptr && editor->getMap() != nullptr) {
        // When the parent is not a CMainFrame, the checks get an empty file name.
        const auto* frame = qobject_cast<const CMainFrame*>(parent());
        findings = WorldLint::checkAllOfOpenMap(
            *editor, frame != nullptr ? QFileInfo(frame->currentMapPath()).fileName().toStdString()
                                      : std::string());
    }
    table->clear();
    for (std::size_t k = 0; k < findings.size(); ++k) {
        const LintFinding& f = findings[k];
        auto* item = new QTreeWidgetItem(table);
        item->setText(kSeverity, LintFinding::severityName(f.severity));
        item->setText(kRule, QString::fromStdString(f.rule));
        item->setText(kCell, QStringLiteral("%1, %2").arg(f.col).arg(f.row));
        item->setText(kMessage, QString::fromStdString(f.message));
        // Stores the row's index into findings, which is the value showFinding expects.
        item->setData(0, kIndexRole, static_cast<int>(k));
    }
    // This placeholder row fills only the Finding column and carries no index.
    if (findings.empty())
        new QTreeWidgetItem(table, QStringList{QString(), QString(), QString(), cleanText});
    // Every column before kMessage fits its contents, and the message column takes the rest
    // because the last section stretches.
    for (int column = 0; column < kMessage; ++column)
        table->resizeColumnToContents(column);
    tintLayer->update();
}

void MapCheckDock::showFinding(int index) {
    // Also rejects an index that lies outside the current findings.
    if (index < 0 || index >= static_cast<int>(findings.size()))
        return;
    const LintFinding& finding = findings[static_cast<std::size_t>(index)];
    centreOnCell(finding.col, finding.row);
}

void MapCheckDock::centreOnCell(int col, int row) {
    MapEditor* editor = resources.mapScreen();
    NYM_IsoMap* map = editor != nullptr ? editor->getMap() : nullptr;
    NYM_MapView* mapView = editor != nullptr ? editor->getMapView() : nullptr;
    if (map == nullptr || mapView == nullptr)
        return;
    int left = 0, bottom = 0;
    // cellToScreen gives the cell's left edge and bottom. The centre is half a cell to the right
    // and half a cell up: left 100, bottom 300 and a 64 x 32 cell give (132, 284).
    map->cellToScreen(col, row, left, bottom);
    const int centreX = left + map->getCellWidth() / 2;
    const int centreY = bottom - map->getCellHeight() / 2;
    mapView->centreOn(centreX, centreY);
    int tileCol = 0, tileRow = 0;
    // The highlight is set in tile coordinates, so the centre point is converted to the tile under
    // it.
    map->screenToTile(centreX, centreY, tileCol, tileRow);
    map->setHighlight(tileCol, tileRow);
    map->changed();
    tintLayer->markCell(col, row);
    // When there is no main view instance, the move is simply not reported to it.
    if (CKVMapMakerView* mainView = CKVMapMakerView::instance())
        mainView->noticeViewMove();
    view.update();
}
