/*
 * Provides the Go menu's Go to Destination, Back and Forward, plus the Object tool's Delete and
 * arrow keys for the selected object. goToDestination follows the selected link to its destination
 * map through the frame, then selects and centres the matching link there. Each move records the
 * place left in MapNavigationHistory, and refreshActions then updates Back and Forward. An
 * application-wide event filter takes the object keys before shortcuts and other widgets see them.
 * A double-click on a selected link queues the same jump. The editor's object selection is shared
 * with the overlay, which repaints whenever the selection changes.
 */
#include "app/ObjectActions.h"

#include "app/CKVMapMakerView.h"
#include "app/CMainFrame.h"
#include "app/FrameMenus.h"
#include "app/InputFocus.h"
#include "app/KeyBindings.h"
#include "app/ObjectOverlay.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapLink.h"
#include "editor/MapLint.h"
#include "editor/ObjectSelection.h"
#include "editor/StatusPanes.h"
#include "editor/WorldMapInfo.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Compared with the id of the editor's current tool.
constexpr const char* kObjectToolId = "object";

} // namespace

ObjectActions::ObjectActions(EditorResources& resources, CMainFrame& frame, CKVMapMakerView& view)
    : QObject(&frame), resources(resources), frame(frame), view(view),
      shown(new ObjectOverlay(resources, view)) {
    QMenu* menu = FrameMenus::menu(frame, QStringLiteral("&Go"));
    goAction = menu->addAction(QStringLiteral("Go to &Destination"));
    goAction->setStatusTip(QStringLiteral("Open the selected link's destination map there"));
    KeyBindings::bind(goAction, goToDestinationAction);
    connect(goAction, &QAction::triggered, this, [this] { goToDestination(); });
    backNav = menu->addAction(QStringLiteral("&Back"));
    KeyBindings::bind(backNav, backAction);
    connect(backNav, &QAction::triggered, this, [this] { goBack(); });
    forwardNav = menu->addAction(QStringLiteral("&Forward"));
    KeyBindings::bind(forwardNav, forwardAction);
    connect(forwardNav, &QAction::triggered, this, [this] { goForward(); });
    // These shortcuts work from any window of the application, including floating docks.
    for (QAction* made : {goAction, backNav, forwardNav})
        made->setShortcutContext(Qt::ApplicationShortcut);
    // Sets Back and Forward to match the history as it stands now.
    refreshActions();
    // Installed after the scroll keys' filter, so it sees the arrows first.
    qApp->installEventFilter(this);
    // goToDestination reads the selection, so the dialog's link is selected first. The destructor
    // clears this callback so the dialogs cannot call into a destroyed object.
    view.mapObjectDialogs().goToDestination = [this](int col, int row) {
        if (MapEditor* screen = editor())
            screen->objectSelection().select({MapObjectRef::Kind::link, col, row});
        goToDestination();
    };
}

ObjectActions::~ObjectActions() {
    view.mapObjectDialogs().goToDestination = nullptr;
    qApp->removeEventFilter(this);
}

void ObjectActions::attachToMapScreen() {
    // The listener is set on the current map screen only; a map screen made later has none until
    // this runs again.
    if (MapEditor* screen = resources.mapScreen())
        screen->objectSelection().setChangedListener([this] {
            shown->update();
            emit selectionChanged();
        });
}

QAction* ObjectActions::action(const std::string& name) const {
    if (name == goToDestinationAction)
        return goAction;
    if (name == backAction)
        return backNav;
    if (name == forwardAction)
        return forwardNav;
    return nullptr;
}

MapEditor* ObjectActions::editor() const {
    MapEditor* screen = resources.mapScreen();
    // Null also when the screen has no map, so callers that get a screen can use getMap without a
    // check.
    return screen != nullptr && screen->getMap() != nullptr ? screen : nullptr;
}

bool ObjectActions::objectToolActive() const {
    MapEditor* screen = editor();
    return screen != nullptr && screen->getTool().id() == kObjectToolId;
}

bool ObjectActions::handlesKey(const QObject* watched, int key,
                               Qt::KeyboardModifiers modifiers) const {
    // editor() is non-null here, because objectToolActive has just checked it.
    if (!objectToolActive() || editor()->objectSelection().selected().isNone())
        return false;
    // Any of Ctrl, Alt or Shift passes the key on, leaving those combinations to other handlers.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    if (key != Qt::Key_Delete && key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up &&
        key != Qt::Key_Down)
        return false;
    const QWidget* focus = QApplication::focusWidget();
    if (watched != focus || QApplication::activeModalWidget() != nullptr)
        return false;
    // The view always takes the keys; any other focused widget takes them only if it does not use
    // navigation keys itself.
    return focus == &view || !InputFocus::takesNavigationKeys(focus);
}

// Up and Down move two tile rows: one tile straight up or down on the staggered grid.
void ObjectActions::runKey(int key) {
    ObjectSelection& objects = editor()->objectSelection();
    switch (key) {
    case Qt::Key_Delete:
        objects.removeSelected();
        break;
    case Qt::Key_Left:
        objects.nudge(-1, 0);
        break;
    case Qt::Key_Right:
        objects.nudge(1, 0);
        break;
    case Qt::Key_Up:
        objects.nudge(0, -2);
        break;
    case Qt::Key_Down:
        objects.nudge(0, 2);
        break;
    default:
        break;
    }
}

bool ObjectActions::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Both event types must pass handlesKey, but only the key press acts, so each key runs once.
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!handlesKey(watched, key->key(), key->modifiers()))
            return false;
        // Taking the override keeps Edit → Delete's shortcut from firing: the key comes
        // back as a key press.
        event->accept();
        if (type == QEvent::KeyPress)
            runKey(key->key());
        return true;
    }
    if (type == QEvent::MouseButtonDblClick && watched == &view && objectToolActive()) {
        const MapObjectRef selected = editor()->objectSelection().selected();
        if (selected.kind == MapObjectRef::Kind::link) {
            // The engine takes the press; the double-click opens after it is done.
            QMetaObject::invokeMethod(
                this, [this] { goToDestination(); }, Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}

QString ObjectActions::mapFileFor(const std::string& mapName) const {
    // An empty key gives an empty path. Otherwise the first file whose key matches, with or
    // without ".map", wins, in the order entryList returns the files.
    const std::string key = WorldMapInfo::keyOf(mapName);
    if (key.empty())
        return {};
    const QDir folder(frame.mapsFolder());
    for (const QString& name : folder.entryList(QDir::Files)) {
        const std::string file = WorldMapInfo::keyOf(name.toStdString());
        if (file == key || file == key + ".map")
            return folder.absoluteFilePath(name);
    }
    return {};
}

MapNavigationHistory::Place ObjectActions::here() const {
    // With nothing selected the place is cell (0, 0); otherwise it is the selected object's anchor
    // cell.
    MapNavigationHistory::Place place{frame.currentMapPath().toStdString(), 0, 0};
    if (MapEditor* screen = editor()) {
        const MapObjectRef selected = screen->objectSelection().selected();
        if (!selected.isNone())
            std::tie(place.col, place.row) = MapLint::anchorCell(selected.col, selected.row);
    }
    return place;
}

bool ObjectActions::goToDestination() {
    MapEditor* screen = editor();
    const MapObjectRef selected =
        screen != nullptr ? screen->objectSelection().selected() : MapObjectRef();
    if (selected.kind != MapObjectRef::Kind::link) {
        say(QStringLiteral("Select a link with the Object tool first"));
        return false;
    }
    const MapLink* link = screen->getMapLink(selected.col, selected.row);
    const std::string toMap = link->toMap.c_str();
    const std::string toLink = link->toLink.c_str();
    const QString path = mapFileFor(toMap);
    if (path.isEmpty()) {
        say(QStringLiteral("The destination map %1 is not in Maps/")
                .arg(QString::fromStdString(toMap)));
        return false;
    }
    // Read before the map is opened, since afterwards the current path is the destination's.
    const MapNavigationHistory::Place from = here();
    // When the open fails, nothing is recorded and the history stays as it was.
    if (!frame.openMapPath(path))
        return false;
    history.went(from);
    refreshActions();
    focusMap();
    // Numbers count in the file's order, as the game and the world checks count them; the
    // list of the map just opened runs the other way.
    const std::optional<WorldMapInfo> file =
        WorldMapInfo::readFile(QFile::encodeName(path).toStdString());
    // If the file cannot be read, the link is looked up in the opened editor's own list.
    if (!(file ? showLinkOf(*file, toLink) : showLink(toLink)))
        say(QStringLiteral("%1 has no link %2")
                .arg(QFileInfo(path).fileName(), QString::fromStdString(toLink)));
    return true;
}

bool ObjectActions::showLink(const std::string& linkText) {
    MapEditor* screen = editor();
    return screen != nullptr &&
           showLinkOf(WorldMapInfo::fromEditor(*screen, std::string()), linkText);
}

bool ObjectActions::showLinkOf(const WorldMapInfo& info, const std::string& linkText) {
    MapEditor* screen = editor();
    const WorldMapInfo::Link* link = info.findLink(linkText);
    if (screen == nullptr || link == nullptr)
        return false;
    // The link is selected before its anchor cell is centred, so the overlay shows the selection
    // at the new view position.
    screen->objectSelection().select({MapObjectRef::Kind::link, link->col, link->row});
    const auto [col, row] = MapLint::anchorCell(link->col, link->row);
    centreOnCell(col, row);
    return true;
}

bool ObjectActions::goTo(const MapNavigationHistory::Place& place) {
    // On the same file the map is not opened again, and only the view moves.
    const bool sameMap =
        QFileInfo(QString::fromStdString(place.path)) == QFileInfo(frame.currentMapPath());
    if (!sameMap && !frame.openMapPath(QString::fromStdString(place.path)))
        return false;
    if (MapEditor* screen = editor()) {
        // The object on the cell's tile, when there is one, is selected again.
        int tileCol = 0, tileRow = 0;
        int left = 0, bottom = 0;
        // The cell's centre is converted to a tile, as in centreOnCell, because clickTile works in
        // tile coordinates.
        screen->getMap()->cellToScreen(place.col, place.row, left, bottom);
        screen->getMap()->screenToTile(left + screen->getMap()->getCellWidth() / 2,
                                       bottom - screen->getMap()->getCellHeight() / 2, tileCol,
                                       tileRow);
        screen->objectSelection().clickTile(tileCol, tileRow);
    }
    centreOnCell(place.col, place.row);
    focusMap();
    return true;
}

// Back and Forward again, and the Object tool's keys, work on the map arrived at, also when
// an unsaved-changes prompt took the window's activation on the way.
void ObjectActions::focusMap() {
    view.window()->activateWindow();
    view.setFocus();
}

bool ObjectActions::goBack() {
    const auto place = history.backPlace();
    if (!place)
        return false;
    // Taken before goTo; wentBack stores it so that Forward can return here.
    const MapNavigationHistory::Place from = here();
    if (!goTo(*place))
        return false;
    history.wentBack(from);
    refreshActions();
    return true;
}

bool ObjectActions::goForward() {
    const auto place = history.forwardPlace();
    if (!place)
        return false;
    const MapNavigationHistory::Place from = here();
    if (!goTo(*place))
        return false;
    history.wentForward(from);
    refreshActions();
    return true;
}

void ObjectActions::centreOnCell(int col, int row) {
    MapEditor* screen = editor();
    NYM_MapView* mapView = screen != nullptr ? screen->getMapView() : nullptr;
    if (mapView == nullptr)
        return;
    NYM_IsoMap* map = screen->getMap();
    int left = 0, bottom = 0;
    map->cellToScreen(col, row, left, bottom);
    const int centreX = left + map->getCellWidth() / 2;
    const int centreY = bottom - map->getCellHeight() / 2;
    mapView->centreOn(centreX, centreY);
    map->changed();
    view.noticeViewMove();
    view.update();
    // The object overlay is repainted because the objects have moved on screen.
    shown->update();
}

void ObjectActions::refreshActions() {
    backNav->setEnabled(history.canGoBack());
    forwardNav->setEnabled(history.canGoForward());
}

void ObjectActions::say(const QString& text) {
    // Messages go to the status bar's message pane.
    StatusPanes::write(StatusPanes::messagePane, text.toStdString());
}
