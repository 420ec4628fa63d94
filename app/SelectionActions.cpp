/*
 * Puts the selection commands into the window's Edit menu and runs them on the selection of
 * whatever map screen EditorResources holds at that moment, so each handler first checks that a
 * screen exists. The Cut, Copy and Paste items call frameCommand with their id, and
 * runFrameCommand is where those ids are carried out. The other commands are QActions, stored by
 * name in `actions` and bound to keys through KeyBindings. Messages go to the StatusPanes message
 * pane, and the SelectionOverlay made here repaints when the selection reports a change.
 */
#include "app/SelectionActions.h"

#include "app/CommandIds.h"
#include "app/KeyBindings.h"
#include "app/ReplaceTileDialog.h"
#include "app/SelectionOverlay.h"
#include "app/StampClipboard.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/MapSelection.h"
#include "editor/StatusPanes.h"
#include "editor/TileReplace.h"
#include "engine/world/IsoGeometry.h"
#include "engine/world/MapLayers.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

QMenu* editMenu(QMainWindow& frame) {
    // An existing menu is found only by its exact text, ampersand included; otherwise a new Edit
    // menu is added at the end of the bar.
    for (QAction* entry : frame.menuBar()->actions())
        if (entry->menu() != nullptr && entry->text() == QStringLiteral("&Edit"))
            return entry->menu();
    return frame.menuBar()->addMenu(QStringLiteral("&Edit"));
}

QString layerName(int layer) {
    switch (layer) {
    case MapLayers::ground:
        return QStringLiteral("Ground");
    case MapLayers::objects:
        return QStringLiteral("Objects layer");
    // Any layer other than ground and objects is named Upper.
    default:
        return QStringLiteral("Upper");
    }
}

} // namespace

SelectionActions::SelectionActions(EditorResources& resources, QMainWindow& frame,
                                   KitSurfaceWidget& view, std::function<void(int)> frameCommand)
    : QObject(&frame), resources(resources), window(frame),
      shown(new SelectionOverlay(resources, view)) {
    // By default the dialog runs modally; callers may swap this function.
    runReplaceDialog = [](ReplaceTileDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    addEditItems(frame, frameCommand);
}

MapSelection* SelectionActions::selection() const {
    MapEditor* editor = resources.mapScreen();
    // Null until a map screen exists; each command below treats null as nothing to do.
    return editor != nullptr ? &editor->selection() : nullptr;
}

void SelectionActions::attachToMapScreen() {
    if (MapSelection* state = selection())
        state->setChangedListener([this] { shown->update(); });
}

QAction* SelectionActions::action(const std::string& name) const {
    const auto found = actions.find(name);
    return found != actions.end() ? found->second : nullptr;
}

void SelectionActions::say(const QString& text) {
    StatusPanes::write(StatusPanes::messagePane, text.toStdString());
}

bool SelectionActions::runFrameCommand(int id) {
    MapSelection* state = selection();
    // With no map screen the three clipboard ids are still claimed as handled, doing nothing, so
    // only other ids return false.
    if (state == nullptr)
        return id == CommandIds::copy || id == CommandIds::cut || id == CommandIds::paste;
    switch (id) {
    case CommandIds::copy:
    case CommandIds::cut:
        // copy and cut report false when nothing is selected; on success, the stamp the selection
        // now holds is also put on the desktop clipboard through StampClipboard.
        if (!(id == CommandIds::copy ? state->copy() : state->cut()))
            say(QStringLiteral("Nothing is selected"));
        else if (state->clipboard())
            StampClipboard(resources).put(*state->clipboard());
        return true;
    case CommandIds::paste:
        paste(*state);
        return true;
    default:
        return false;
    }
}

QAction* SelectionActions::addNamed(QMenu* menu, const std::string& name, const QString& text,
                                    const std::function<void()>& run) {
    auto* item = new QAction(text, this);
    KeyBindings::bind(item, name);
    // WindowShortcut lets the key work anywhere in the main window, including for actions that sit
    // on no menu.
    item->setShortcutContext(Qt::WindowShortcut);
    // run is copied into the lambda because the callers pass temporaries that end with this call.
    connect(item, &QAction::triggered, this, [run] { run(); });
    // A second action with the same name replaces the first in the map.
    actions[name] = item;
    // Without a menu the action is added to the window itself, so its key works even though no
    // item shows it.
    if (menu != nullptr)
        menu->addAction(item);
    else
        window.addAction(item);
    return item;
}

void SelectionActions::addEditItems(QMainWindow& frame,
                                    const std::function<void(int)>& frameCommand) {
    QMenu* menu = editMenu(frame);
    menu->addSeparator();
    const struct {
        int id;
        const char* text;
        const char* tip;
    } clipboardCommands[] = {
        {CommandIds::cut, "Cu&t", "Take the selection onto the clipboard, leaving it empty"},
        {CommandIds::copy, "&Copy", "Copy the selection onto the clipboard"},
        {CommandIds::paste, "&Paste", "Float the clipboard under the pointer; click to place it"},
    };
    for (const auto& command : clipboardCommands) {
        auto* item = new QAction(this);
        KeyBindings::showInMenu(item, QString::fromLatin1(command.text), command.id);
        item->setStatusTip(QString::fromLatin1(command.tip));
        const int id = command.id;
        // The id is copied out so the lambda holds no reference into the local array.
        connect(item, &QAction::triggered, this, [frameCommand, id] { frameCommand(id); });
        menu->addAction(item);
    }
    addNamed(menu, deleteAction, QStringLiteral("&Delete"), [this] {
        if (MapSelection* state = selection())
            state->deleteSelected();
    });
    menu->addSeparator();
    addNamed(menu, selectAllAction, QStringLiteral("Select &All"), [this] {
        if (MapSelection* state = selection())
            state->selectAll();
    });
    addNamed(menu, selectNoneAction, QStringLiteral("Select &None"), [this] {
        if (MapSelection* state = selection())
            state->selectNone();
    });
    addNamed(menu, selectSameAction, QStringLiteral("Select Sa&me Tile"),
             [this] { selectSameTile(); });
    addNamed(menu, replaceAction, QStringLiteral("Replace T&ile..."), [this] { replaceTile(); });
    // No menu is given, so only the bound key drops a floating paste or the selection.
    addNamed(nullptr, escapeAction, QStringLiteral("Drop Paste or Selection"), [this] {
        if (MapSelection* state = selection())
            state->escape();
    });
    menu->addSeparator();
    addCopyLayerChoices(menu->addMenu(QStringLiteral("Copy &Takes")));
}

void SelectionActions::addCopyLayerChoices(QMenu* menu) {
    const struct {
        const char* name;
        const char* text;
        bool StampLayers::*flag;
    } choices[] = {
        {"copy-ground", "&Ground", &StampLayers::ground},
        {"copy-objects-layer", "&Objects Layer", &StampLayers::objects},
        {"copy-upper", "&Upper", &StampLayers::upper},
        {"copy-map-objects", "&Map Objects (links, sources, treasures)", &StampLayers::mapObjects},
    };
    for (const auto& choice : choices) {
        auto* item = new QAction(QString::fromLatin1(choice.text), this);
        item->setCheckable(true);
        // The item is ticked before the toggled connection is made, so this starting state is not
        // written into the selection.
        item->setChecked(true);
        const auto flag = choice.flag;
        connect(item, &QAction::toggled, this, [this, flag](bool on) {
            if (MapSelection* state = selection())
                state->copyLayers().*flag = on;
        });
        actions[choice.name] = item;
        menu->addAction(item);
    }
}

// A stamp another editor (or this one) put on the desktop clipboard wins over the one kept
// here; a text that claims to be a stamp but fails its checks is refused and changes nothing.
void SelectionActions::paste(MapSelection& state) {
    StampClipboard::Taken taken = StampClipboard(resources).take();
    if (!taken.refusal.isEmpty()) {
        say(QStringLiteral("The clipboard's stamp was refused: %1").arg(taken.refusal));
        return;
    }
    // A stamp taken from the desktop clipboard replaces the one held. Without one, startPaste
    // works from the stamp already held, and false means there is nothing to float.
    if (taken.stamp)
        state.setClipboard(std::move(*taken.stamp));
    if (state.startPaste())
        say(QStringLiteral("Click to place the stamp; Escape drops it"));
    else
        say(QStringLiteral("The clipboard holds no map stamp"));
}

void SelectionActions::selectSameTile() {
    MapEditor* editor = resources.mapScreen();
    if (editor == nullptr || editor->getMap() == nullptr)
        return;
    MapSelection& state = editor->selection();
    // A negative focus column means no tile has been clicked with the Select tool.
    if (state.focusCol() < 0) {
        say(QStringLiteral("Click a tile with the Select tool first"));
        return;
    }
    const int layer = editor->getCurrentLayer();
    int col = state.focusCol(), row = state.focusRow();
    // On the objects layer the clicked cell is turned into its anchor cell by IsoGeometry, and the
    // slot is read there.
    if (layer == MapLayers::objects) {
        col = IsoGeometry::anchorCol(col, row);
        row = IsoGeometry::anchorRow(row);
    }
    const MapSlot slot = editor->readSlot(layer, col, row);
    TileSelection same;
    // An empty slot, or selectSame returning false, leaves the selection unchanged.
    if (slot.shape == nullptr ||
        !TileReplace(*editor).selectSame(layer, {slot.tileSet, slot.shapeIndex}, same)) {
        say(QStringLiteral("No tile of the %1 lies there").arg(layerName(layer)));
        return;
    }
    // The tiles gathered in `same` take the place of the selection.
    state.replaceTiles(same);
    say(QStringLiteral("Selected %1 tiles").arg(same.count()));
}

void SelectionActions::replaceTile() {
    MapEditor* editor = resources.mapScreen();
    // The palette is required because its current tile fills the With row.
    if (editor == nullptr || editor->getMap() == nullptr || editor->palette() == nullptr)
        return;
    MapSelection& state = editor->selection();
    const int layer = editor->getCurrentLayer();
    // With no focused tile this stays default-constructed, and the Replace row starts from that
    // value.
    TileReplace::Tile from;
    if (state.focusCol() >= 0) {
        int col = state.focusCol(), row = state.focusRow();
        if (layer == MapLayers::objects) {
            col = IsoGeometry::anchorCol(col, row);
            row = IsoGeometry::anchorRow(row);
        }
        const MapSlot slot = editor->readSlot(layer, col, row);
        from = {slot.tileSet, slot.shapeIndex};
    }
    const TileReplace::Tile to{editor->palette()->currentTileSet, editor->palette()->currentShape};
    // The selection choice is offered only when some tiles are selected.
    ReplaceTileDialog dialog(&window, layerName(layer), from, to, !state.tiles().isEmpty());
    if (!runReplaceDialog(dialog))
        return;
    // Null stands for the whole map; the count returned is reported.
    const int changed = TileReplace(*editor).replace(
        layer, dialog.from(), dialog.to(), dialog.inSelection() ? &state.tiles() : nullptr);
    say(QStringLiteral("Replaced %1 tiles").arg(changed));
}
